#pragma once
#include <vector>

#include "engine/core/Failure.h"

namespace game {

// A growable array: `Components` is the storage (its size is the capacity), `Count` the filled slots.
template <typename T>
class TarnList {
public:
    explicit TarnList(int capacity) {
        if (capacity < 1) throw engine::ArgumentOutOfRange("capacity", "A TarnList needs a capacity of at least 1.");
        Components.resize(static_cast<std::size_t>(capacity));
    }

    void Add(T component) {
        if (Count == Capacity()) Components.resize(Components.size() * 2);
        Components[static_cast<std::size_t>(Count)] = std::move(component);
        ++Count;
    }

    int Capacity() const { return static_cast<int>(Components.size()); }

    std::vector<T> Components;
    int Count = 0;
};

}  // namespace game
