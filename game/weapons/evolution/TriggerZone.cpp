#include "game/weapons/evolution/TriggerZone.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_COMPONENT(TriggerZoneModel) {
    t.Field("zoneSprite", &TriggerZoneModel::zoneSprite).Field("arrowDirection", &TriggerZoneModel::arrowDirection);
}
RANKFIRE_COMPONENT(UnitTriggerZoneViewModel) {
    t.Field("triggerZoneRoot", &UnitTriggerZoneViewModel::triggerZoneRoot)
        .Field("currentTriggerZone", &UnitTriggerZoneViewModel::currentTriggerZone);
}

}  // namespace game
