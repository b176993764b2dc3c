#pragma once
#include <cstdint>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/units/Unit.h"

namespace game {

// A unit's animation slot: the engine animator that shows what happens to the unit.
class UnitAnimator : public GameStateMachineUser {
public:
    // Replaced when the model changes.
    engine::Ref<engine::Animator> AnimatorComponent;
    bool normalizeMovementVector = false;
    int32_t AdditionalLayer = 1;
    float crossFadeTime = 0.0f;
    bool canCrossFade = true;

    static int32_t Movement();
    static int32_t Idle();
    static int32_t Death();
    static int32_t ApplyDamage();
    static int32_t MeleeAttack();
    static int32_t ProjectileAttack();

    game::Unit* GetUnit() const { return _unit.Get(); }
    // Wires the animation handlers once per component lifetime; a second call only updates the unit.
    void Setup(game::Unit& unit);
    bool IsInstalled() const { return _installed; }

    // Nothing at all while canCrossFade is off.
    void CrossFadeState(int32_t stateIndex, int32_t layer);
    void SetBool(std::string_view key, bool value);

    virtual void OnSetup() {}

private:
    void UnitMovementAnimation(engine::Vector3 direction);

    engine::Ref<game::Unit> _unit;
    bool _installed = false;
};

}  // namespace game
