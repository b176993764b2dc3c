#pragma once
// Frame work that splits into pieces independent of each other, spread over a fixed set of worker threads and
// the calling thread. Each piece must read only what no other piece writes; then what the pieces compute cannot
// depend on how many threads ran them, nor on which thread ran which.
#include <type_traits>

namespace engine {

class Parallel {
public:
    // Runs body(i) for every i in [0, count), on the caller and the workers, and returns when all have run. The
    // first failure a piece throws is thrown here once every piece has run. Called from a piece, it runs the
    // whole loop on that piece's thread. Allocates nothing.
    template <class Body>
    static void For(int count, Body&& body) {
        using Plain = std::remove_reference_t<Body>;
        Run(count, [](void* b, int i) { (*static_cast<Plain*>(b))(i); }, const_cast<void*>(static_cast<const void*>(&body)));
    }

    // The threads that share the work, the caller included: 1 runs everything on the caller. Until set, one per
    // core of the machine.
    static int Threads();
    // 0 or less: one per core. Only between frames, from the thread that calls For.
    static void SetThreads(int threads);

private:
    static void Run(int count, void (*piece)(void*, int), void* body);
};

}  // namespace engine
