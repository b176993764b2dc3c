#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The root of an aiming-zone template: the area it covers and the arrow showing its direction.
class TriggerZoneModel : public engine::Component {
public:
    // Degrees the fan reaches past the outermost rays on each side, so that a lone ray still shows a slice.
    static constexpr float kFanMargin = 3.0f;

    engine::Ref<engine::SpriteRenderer> zoneSprite;
    engine::Ref<engine::SpriteRenderer> arrowDirection;

    // Makes the zone's sprite the fan its ray scanners sweep: from the leftmost ray's yaw to the rightmost's
    // (plus the margin) out to the furthest reach on the ground, so the area shown is the area searched. A zone
    // without scanners or without a sprite is left as it is.
    void FitToRays();
};

// Where a unit's aiming zone hangs, and the one installed.
class UnitTriggerZoneViewModel : public engine::Component {
public:
    engine::Ref<engine::Transform> triggerZoneRoot;
    engine::Ref<engine::Transform> currentTriggerZone;
};

}  // namespace game
