#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/movement/UnitMovableCharacterControllerAttached.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

// Restarts the heal effect on every heal.
class UnitParticleEffectOnHealed : public engine::Component {
public:
    engine::Ref<UnitHealth> unitHealth;
    engine::Ref<engine::SceneObject> _healEffect;

    void OnEnable() override;
    void OnDisable() override { _onHealed.Reset(); }

private:
    engine::Subscription _onHealed;
};

// Switches an object off when the unit dies.
class DisableOnUnitDeath : public engine::Component {
public:
    engine::Ref<UnitDeath> unitDeath;
    engine::Ref<engine::SceneObject> toDisable;

    void OnEnable() override;
    void OnDisable() override { _onDeath.Reset(); }

private:
    engine::Subscription _onDeath;
};

// Destroys the held weapon when the unit dies.
class UnitDisableWeaponOnDeath : public engine::Component {
public:
    engine::Ref<UnitDeath> unitDeath;
    engine::Ref<WeaponContainer> weaponContainer;

    void OnEnable() override;
    void OnDisable() override { _onDeath.Reset(); }

private:
    engine::Subscription _onDeath;
};

// Stops the stick mover when the level is won or lost.
class StopUnitOnGameFinish : public GameStateMachineUser {
public:
    engine::Ref<UnitMovableCharacterControllerAttached> movable;

    void OnGameFinish() override { movable->StopMoving(); }
};

}  // namespace game
