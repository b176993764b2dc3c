#pragma once
#include "engine/core/Component.h"

namespace game {

// The root of a window (win, lose, skins); its opening waits OpenDelay seconds of real time.
class Window : public engine::Component {
public:
    float OpenDelay() const { return _openDelay; }

    float _openDelay = 0.0f;  // seconds, set per window
};

}  // namespace game
