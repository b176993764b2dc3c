#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/rules/UiPlayerKillCounter.h"
#include "game/units/UnitAttack.h"

namespace game {

// Counts each kill of the player's attack on the HUD's kill counter.
class UiPlayerRegisterKill : public engine::Component {
public:
    engine::Ref<UnitAttack> unitAttack;

    void OnEnable() override;
    void OnDisable() override;

    void RegisterKill();
    // Looked up through Refs on first use and kept while it lives.
    game::UiPlayerKillCounter& UiPlayerKillCounter();

private:
    engine::Subscription _onKill;
    engine::Ref<game::UiPlayerKillCounter> _uiPlayerKillCounter;
};

}  // namespace game
