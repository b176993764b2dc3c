#pragma once
#include "game/frame/SmartScript.h"

namespace game {

// The circular walkable area enemies wander in: centred on its object, floorRadius wide.
class RadialFloor final : public SmartScript {
public:
    float floorRadius = 0.0f;
};

}  // namespace game
