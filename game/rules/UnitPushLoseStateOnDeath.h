#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/units/UnitDeath.h"

namespace game {

// Loses the level when the player's unit dies.
class UnitPushLoseStateOnDeath : public GameStateMachineUser {
public:
    engine::Ref<UnitDeath> unitDeath;

    void OnEnable() override;
    void OnDisable() override;

    // Nothing once the level is won or lost.
    void PushLoseState();

private:
    engine::Subscription _onDeath;
};

}  // namespace game
