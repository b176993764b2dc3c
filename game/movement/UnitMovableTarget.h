#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace game {

// Where a navigation mover goes. Shared by every unit that names it, so it keeps no state of a unit.
class UnitMovableTarget : public engine::Asset {
public:
    virtual engine::Vector3 GetTargetPosition() const = 0;

protected:
    UnitMovableTarget() = default;
};

// The root of the player's unit; the origin while the level has no player unit.
class PlayerTarget final : public UnitMovableTarget {
public:
    engine::Vector3 GetTargetPosition() const override;
};

// Declared for templates that will look for nearby enemies; it has no behaviour yet and answers the origin.
class NearbyEnemyTarget final : public UnitMovableTarget {
public:
    uint32_t searchMask = 0;  // layer mask

    engine::Vector3 GetTargetPosition() const override { return engine::Vector3::zero(); }
};

}  // namespace game
