#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/units/UnitAttack.h"

namespace game {

// After each kill by the player, wins the level when no enemy is left in the EnemiesCounter.
class UnitTryPushWinStateOnKillPerformed : public engine::Component {
public:
    engine::Ref<UnitAttack> unitAttack;

    void OnEnable() override;
    void OnDisable() override;

    // A level without any counted enemy has no counter: the lookup fails with the registry's "T".
    void TryPushWinState();

private:
    engine::Subscription _onKill;
};

}  // namespace game
