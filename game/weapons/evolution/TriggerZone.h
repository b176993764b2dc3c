#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The root of an aiming-zone template: the area it covers and the arrow showing its direction.
class TriggerZoneModel : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> zoneSprite;
    engine::Ref<engine::SpriteRenderer> arrowDirection;
};

// Where a unit's aiming zone hangs, and the one installed.
class UnitTriggerZoneViewModel : public engine::Component {
public:
    engine::Ref<engine::Transform> triggerZoneRoot;
    engine::Ref<engine::Transform> currentTriggerZone;
};

}  // namespace game
