/*
 * Shapes a zone's sprite into a fan covering its ray scanners. FitToRays measures each ray in the
 * sprite's frame, keeping the extreme yaws and the furthest end point, and then writes angle, yaw
 * and radius.
 */
#include "game/weapons/evolution/TriggerZone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "game/weapons/QRay.h"

namespace game {

void TriggerZoneModel::FitToRays() {
    engine::SpriteRenderer* sprite = zoneSprite.Get();
    if (sprite == nullptr) return;
    const std::vector<QRay*> rays = GetSceneObject().GetComponentsInChildren<QRay>();
    if (rays.empty()) return;
    // In the sprite's own frame, wherever in the zone it hangs.
    const engine::Transform& zone = sprite->GetTransform();
    // Starts reversed, so that the first ray's yaw replaces both limits.
    float leftmost = 180.0f, rightmost = -180.0f, reach = 0.0f;
    for (const QRay* ray : rays) {
        const engine::Transform& from = ray->GetTransform();
        const engine::Vector3 direction = zone.InverseTransformDirection(from.Forward());
        // With x before z, a ray along the sprite's z axis has yaw 0 and one along its x axis has
        // 90.
        const float yaw = std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
        leftmost = std::min(leftmost, yaw);
        rightmost = std::max(rightmost, yaw);
        // Measured to the end point, so a ray that starts away from the sprite's origin has that
        // offset counted; height is left out.
        const engine::Vector3 end = zone.InverseTransformPoint(from.Position() + from.Forward() * ray->Distance());
        reach = std::max(reach, std::hypot(end.x, end.z));
    }
    sprite->shape = engine::SpriteShape::Fan;
    // Rays at yaw -20 and 30 give an angle of 50 + 6 = 56 centred on 5; a lone ray gives 6.
    sprite->angle = rightmost - leftmost + 2.0f * kFanMargin;
    sprite->yaw = (leftmost + rightmost) * 0.5f;
    sprite->radius = reach;
}

RANKFIRE_COMPONENT(TriggerZoneModel) {
    t.Field("zoneSprite", &TriggerZoneModel::zoneSprite).Field("arrowDirection", &TriggerZoneModel::arrowDirection);
}
RANKFIRE_COMPONENT(UnitTriggerZoneViewModel) {
    t.Field("triggerZoneRoot", &UnitTriggerZoneViewModel::triggerZoneRoot)
        .Field("currentTriggerZone", &UnitTriggerZoneViewModel::currentTriggerZone);
}

}  // namespace game
