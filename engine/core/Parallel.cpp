#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

thread_local bool tInPiece = false;

int CoreCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Workers sleep between loops; a loop wakes them all, and the caller takes pieces too until none is left.
class Pool {
public:
    explicit Pool(int threads) {
        for (int i = 1; i < threads; ++i) _workers.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& t : _workers) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int Threads() const { return static_cast<int>(_workers.size()) + 1; }

    void Run(int count, void (*piece)(void*, int), void* body) {
        {
            std::lock_guard lock(_mutex);
            _piece = piece;
            _body = body;
            _count = count;
            _next.store(0, std::memory_order_relaxed);
            _failure = nullptr;
            _busy = static_cast<int>(_workers.size());
            ++_loop;
        }
        _wake.notify_all();
        Take();
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return _busy == 0; });
        if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    }

private:
    void Work() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || _loop != seen; });
                if (_stopping) return;
                seen = _loop;
            }
            Take();
            std::lock_guard lock(_mutex);
            if (--_busy == 0) _done.notify_one();
        }
    }
    void Take() {
        tInPiece = true;
        for (int i = _next.fetch_add(1, std::memory_order_relaxed); i < _count;
             i = _next.fetch_add(1, std::memory_order_relaxed)) {
            try {
                _piece(_body, i);
            } catch (...) {
                std::lock_guard lock(_mutex);
                if (!_failure) _failure = std::current_exception();
            }
        }
        tInPiece = false;
    }

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    bool _stopping = false;
    uint64_t _loop = 0;
    int _busy = 0;
    void (*_piece)(void*, int) = nullptr;
    void* _body = nullptr;
    int _count = 0;
    std::atomic<int> _next{0};
    std::exception_ptr _failure;
};

int gThreads = 0;  // 0: not set, one per core
std::unique_ptr<Pool> gPool;

}  // namespace

int Parallel::Threads() { return gThreads > 0 ? gThreads : CoreCount(); }

void Parallel::SetThreads(int threads) {
    gThreads = threads > 0 ? threads : 0;
    if (gPool && gPool->Threads() != Threads()) gPool.reset();
}

void Parallel::Run(int count, void (*piece)(void*, int), void* body) {
    if (count <= 0) return;
    if (count == 1 || tInPiece || Threads() == 1) {
        std::exception_ptr failure;
        for (int i = 0; i < count; ++i) {
            try {
                piece(body, i);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        return;
    }
    if (!gPool) gPool = std::make_unique<Pool>(Threads());
    gPool->Run(count, piece, body);
}

}  // namespace engine
