#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's generator (xorshift128). One process-wide state, seedable so that runs repeat.
class Random {
public:
    static void InitState(uint32_t seed);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [a, b], both ends included (a > b is allowed and mirrors the range).
    static float Range(float a, float b);
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform over the disc of radius 1 (its edge included); two draws.
    static Vector2 InsideUnitCircle();
    // Uniform over the ball of radius 1 (its surface included); three draws.
    static Vector3 InsideUnitSphere();
    static uint32_t NextUInt();

    struct State {
        uint32_t x, y, z, w;
    };
    static State GetState();
    static void SetState(State state);
};

}  // namespace engine
