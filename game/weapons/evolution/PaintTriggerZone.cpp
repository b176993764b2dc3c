/*
 * Listens for newly installed zones while enabled and applies the configured colour and arrow
 * visibility to them.
 */
#include "game/weapons/evolution/PaintTriggerZone.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void PaintTriggerZone::OnEnable() {
    _onZoneInstalled.Bind(*installTrigger, installTrigger->OnZoneInstalled, this, [this](TriggerZoneModel* zone) {
        // The zone is null when the installed object carries no TriggerZoneModel; there is then
        // nothing to paint.
        if (zone != nullptr) ReworkZone(*zone);
    });
}

void PaintTriggerZone::ReworkZone(TriggerZoneModel& triggerZone) {
    triggerZone.zoneSprite->color = color;
    triggerZone.arrowDirection->GetSceneObject().SetActive(showArrowDirection);
}

RANKFIRE_COMPONENT(PaintTriggerZone) {
    t.Field("installTrigger", &PaintTriggerZone::installTrigger)
        .Field("color", &PaintTriggerZone::color)
        .Field("showArrowDirection", &PaintTriggerZone::showArrowDirection);
}

}  // namespace game
