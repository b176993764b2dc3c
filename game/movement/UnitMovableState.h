#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "game/units/UnitMovable.h"

namespace game {

class UnitMovableNavMeshAgentAttached;

// How a navigation mover approaches its target, run by the mover once per frame. Shared by every unit that
// names it, so it keeps no state of a unit.
class UnitMovableState : public engine::Asset {
public:
    virtual void Execute(UnitMovableNavMeshAgentAttached& movable) const = 0;

protected:
    UnitMovableState() = default;

    // Within reach: stops the mover and raises `reached` on it, every frame. Otherwise follows the target,
    // handing the mover a new destination at most once per its update step.
    static void StopInReachOrFollow(UnitMovableNavMeshAgentAttached& movable, float attackDistance,
                                    engine::Event<> UnitMovable::*reached);
};

// Walks up to the target and announces the melee distance (OnNearDistanceReached).
class UnitMeleeMovement final : public UnitMovableState {
public:
    float attackDistance = 2.0f;  // metres, root to target

    void Execute(UnitMovableNavMeshAgentAttached& movable) const override;
};

// Walks up to the target and announces the shooting distance (OnHalfDistanceReached).
class UnitProjectileMovement final : public UnitMovableState {
public:
    float attackDistance = 7.0f;  // metres, root to target

    void Execute(UnitMovableNavMeshAgentAttached& movable) const override;
};

// Declared for units that will both strike and shoot; it has no behaviour yet, so a unit with it stands still.
class UnitMeleeProjectileMovement final : public UnitMovableState {
public:
    float meleeAttackDistance = 2.0f;       // metres
    float projectileAttackDistance = 7.0f;  // metres

    void Execute(UnitMovableNavMeshAgentAttached& /*movable*/) const override {}
};

}  // namespace game
