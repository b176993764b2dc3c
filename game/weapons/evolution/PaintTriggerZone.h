/*
 * Declares a component that restyles an aiming zone whenever the install component announces one.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "game/weapons/evolution/UnitInstallTriggerZoneWeapon.h"

namespace game {

// Colours the installed zone and shows or hides its arrow.
class PaintTriggerZone : public engine::Component {
public:
    // Must be set before enabling, since OnEnable dereferences it.
    engine::Ref<UnitInstallTriggerZoneWeapon> installTrigger;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool showArrowDirection = false;

    void OnEnable() override;
    void OnDisable() override { _onZoneInstalled.Reset(); }
    void ReworkZone(TriggerZoneModel& triggerZone);

private:
    // Held so that OnDisable can stop the listening; the next OnEnable binds it again.
    engine::Subscription _onZoneInstalled;
};

}  // namespace game
