#pragma once
#include "engine/core/Asset.h"
#include "engine/math/Vector2.h"

namespace game {

// A duration range shared by many animations, so that one asset retimes them all.
class DurationData : public engine::Asset {
public:
    engine::Vector2 value;  // seconds: (minimum, maximum)

    engine::Vector2 Value() const { return value; }
};

}  // namespace game
