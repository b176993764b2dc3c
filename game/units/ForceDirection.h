#pragma once
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace game {

// Which way a ragdoll is pushed when its unit dies.
class ForceDirection : public engine::Asset {
public:
    virtual engine::Vector3 GetValue() const = 0;

protected:
    ForceDirection() = default;
};

// Away from the player: the facing of the player unit's model.
class PlayerAddForceDirection final : public ForceDirection {
public:
    engine::Vector3 GetValue() const override;
};

class VectorUpDirection final : public ForceDirection {
public:
    engine::Vector3 GetValue() const override { return engine::Vector3::up(); }
};

}  // namespace game
