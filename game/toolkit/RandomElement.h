#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Failure.h"
#include "game/toolkit/RandomIndex.h"

namespace game {

// A random entry of the list, its index drawn as a random integer: the first and the last entry come half as
// often as each inner one.
template <typename T>
const T& RandomElement(const std::vector<T>& list) {
    if (list.empty()) throw engine::Failure("You trying to get random element from null or empty list!");
    return list[RandomIndex(list.size())];
}

}  // namespace game
