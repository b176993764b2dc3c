#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "game/ui/UiValueContainer.h"
#include "game/units/UnitHealth.h"

namespace game {

// A unit's health widget: the number and a fill bar, hidden for good once the unit dies.
class UnitHealthDisplay : public engine::Component {
public:
    // Left unset, the health of the unit this widget hangs under.
    engine::Ref<UnitHealth> unitHealth;
    // Either may be left out.
    engine::Ref<UiValueContainer> uiValueContainer;
    engine::Ref<engine::Image> uiHealthFilling;
    // The widget switched off at the death.
    engine::Ref<engine::SceneObject> _bar;

    void OnEnable() override;
    void OnDisable() override {
        _onHealthChanged.Reset();
        _onKillingHitDone.Reset();
    }

    void UpdateHealthDisplay(int32_t health);
    // Whether the unit's recorded last attacker is the player's unit.
    bool KilledByPlayer() const;
    // False once the death was handled: nothing brings the widget back, not even a respawn.
    bool IsAlive() const { return _isAlive; }

private:
    // The number and the fill; either may be missing.
    void ShowHealth(int32_t health);
    // The player's reward for the kill: coins flying from this widget to the money.
    void ReleaseCoins();

    static constexpr int32_t kLeastCoins = 3;
    static constexpr int32_t kMostCoins = 5;

    bool _isAlive = true;
    engine::Subscription _onHealthChanged;
    engine::Subscription _onKillingHitDone;  // from the death until the lethal hit has recorded its attacker
};

}  // namespace game
