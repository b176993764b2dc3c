#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

// What a finger did since the previous frame.
enum class TouchPhase : uint8_t {
    Began,       // landed this frame
    Moved,       // still down and moved
    Stationary,  // still down, did not move
    Ended,       // lifted this frame; gone the frame after
};

// One finger on the screen as the frame sees it. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame, in pixels; zero in the frame the finger lands.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
