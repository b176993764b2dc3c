#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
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

// Workers sleep between loops; a loop wakes them all, and the caller takes pieces too until none is left. The
// caller then waits only for the pieces under way, never for a worker that has not woken yet: on a busy machine a
// sleeper may wait for a core for longer than the whole loop takes.
//
// A piece is claimed from one word holding the loop's number and the next index, so a worker that wakes late
// claims nothing of a loop that is over, nor of the next one with the last one's body.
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
        uint32_t loop = 0;
        {
            std::lock_guard lock(_mutex);
            loop = ++_loop;
            // Closed first: a worker late from the last loop, having seen this count, can no longer claim.
            _next.store(static_cast<uint64_t>(loop) << 32 | kClosed, std::memory_order_relaxed);
            _count.store(count, std::memory_order_release);
            _piece = piece;
            _body = body;
            _finished.store(0, std::memory_order_relaxed);
            _failure = nullptr;
            _next.store(static_cast<uint64_t>(loop) << 32, std::memory_order_release);
        }
        _wake.notify_all();
        Take(loop);
        for (int done = _finished.load(std::memory_order_acquire); done != count;
             done = _finished.load(std::memory_order_acquire))
            _finished.wait(done, std::memory_order_acquire);
        std::lock_guard lock(_mutex);
        if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    }

private:
    void Work() {
        uint32_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || _loop != seen; });
                if (_stopping) return;
                seen = _loop;
            }
            Take(seen);
        }
    }

    // Claims and runs pieces of `loop` while it has some left.
    void Take(uint32_t loop) {
        tInPiece = true;
        uint64_t next = _next.load(std::memory_order_acquire);
        for (;;) {
            if (static_cast<uint32_t>(next >> 32) != loop) break;
            const auto index = static_cast<uint32_t>(next & 0xFFFFFFFFu);
            // Against this loop's count, or the next loop's: the claim then fails.
            if (index >= static_cast<uint32_t>(_count.load(std::memory_order_acquire))) break;
            if (!_next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel, std::memory_order_acquire))
                continue;
            // The loop cannot end while a piece of it is claimed and not finished: what it set up stays.
            const int count = _count.load(std::memory_order_relaxed);
            try {
                _piece(_body, static_cast<int>(index));
            } catch (...) {
                std::lock_guard lock(_mutex);
                if (!_failure) _failure = std::current_exception();
            }
            if (_finished.fetch_add(1, std::memory_order_acq_rel) + 1 == count) _finished.notify_all();
            next = _next.load(std::memory_order_acquire);
        }
        tInPiece = false;
    }

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    uint32_t _loop = 0;  // under the mutex
    void (*_piece)(void*, int) = nullptr;
    void* _body = nullptr;
    std::atomic<int> _count{0};
    static constexpr uint64_t kClosed = 0xFFFFFFFFu;  // an index beyond every count
    std::atomic<uint64_t> _next{0};  // the loop's number, then the next index to claim
    std::atomic<int> _finished{0};   // pieces of the loop run to their end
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
