#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

// The motion shapes of jump, punch and shake tweens as pure functions of eased progress p (0..1), so replays,
// Goto and backwards play give the same path whatever the frame rate.
namespace engine::tweenshapes {

// Height above the straight line after p of the way: `jumps` parabolic hops of height `power`, 0 at p = 0 and 1.
float JumpHeight(float p, int jumps, float power);

// Share of the punch vector applied at p: swings between +1 and -elasticity vibrato times, dying out linearly,
// exactly 0 at p = 0 and p >= 1.
float PunchFactor(float p, int vibrato, float elasticity);

// How many random offsets a shake of this length visits: vibrato a second, at least one.
int ShakeSegments(float duration, int vibrato);

// Offset from the start after p of the way: a straight walk through `segments - 1` random points, from 0 back to
// 0, each axis within strength. The points are a function of seed and their number only.
Vector3 ShakeOffset(float p, uint32_t seed, int segments, Vector3 strength, float randomness, bool fadeOut);

}  // namespace engine::tweenshapes
