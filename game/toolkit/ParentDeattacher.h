#pragma once
#include "engine/core/Component.h"

namespace game {

// Leaves its parent when it starts, keeping its place in the world.
class ParentDeattacher : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
