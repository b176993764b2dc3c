#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// A first-in, first-out queue over one buffer that wraps around. It grows (doubling) only when full, so a queue
// that has reached its working size takes and gives back elements without touching the heap, where std::deque
// would allocate and free blocks as its ends move.
template <typename T>
class RingQueue {
public:
    bool Empty() const { return _count == 0; }
    std::size_t Size() const { return _count; }
    std::size_t Capacity() const { return _buffer.size(); }

    void Reserve(std::size_t capacity) {
        if (capacity > _buffer.size()) Regrow(capacity);
    }

    void Push(T value) {
        if (_count == _buffer.size()) Regrow(_buffer.empty() ? 4 : _buffer.size() * 2);
        _buffer[(_head + _count) % _buffer.size()] = std::move(value);
        ++_count;
    }

    // The oldest element, taken out. The queue must not be empty.
    T Pop() {
        T value = std::move(_buffer[_head]);
        _buffer[_head] = T();
        _head = (_head + 1) % _buffer.size();
        --_count;
        return value;
    }

    // The i-th oldest, 0 being the next to pop.
    const T& operator[](std::size_t i) const { return _buffer[(_head + i) % _buffer.size()]; }

private:
    void Regrow(std::size_t capacity) {
        std::vector<T> grown(capacity);
        for (std::size_t i = 0; i < _count; ++i) grown[i] = std::move(_buffer[(_head + i) % _buffer.size()]);
        _buffer = std::move(grown);
        _head = 0;
    }

    std::vector<T> _buffer;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace game
