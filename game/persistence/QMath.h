#pragma once
#include <cstdint>
#include <optional>

namespace game {

// The game's random and rounding helpers over the engine's generator.
struct QMath {
    static constexpr const char* kSeedKey = "_seed";

    // Seeds the engine's generator from the persisted launch counter n (then stores n + 1): the seed is the
    // current frame's real duration in milliseconds times n, truncated.
    // Nothing while a seed is fixed.
    static void Init();
    // A seed given from outside (the command line): seeds the generator now, and Init then leaves the generator
    // and the counter alone, so that every draw of the run repeats. Without a value, Init seeds again.
    static void FixSeed(std::optional<uint32_t> seed);

    // A uniform float in [a, b] rounded half to even: both ends come half as often as each inner value.
    static int RandomInt(int a, int b);
    // +1 when a uniform draw in [0, 1] exceeds 0.5, else -1.
    static int RandomSign();
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int Round(float value);
};

}  // namespace game
