/*
 * Treats several ray scanners as one: settings go out to each scanner present, and a target query
 * returns the first stored hit in list order. Queries cast nothing themselves; they read what the
 * scanners last stored. Empty references are skipped.
 */
#include "game/weapons/QRayContainer.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void QRayContainer::SetCheckDelay(float delay) {
    if (delay < 0.0f) return;
    for (auto& ray : qRays)
        if (QRay* r = ray.Get()) r->SetCheckDelay(delay);
}

void QRayContainer::SetDistance(float distance) {
    if (distance < 0.0f) return;
    for (auto& ray : qRays)
        if (QRay* r = ray.Get()) r->SetDistance(distance);
}

void QRayContainer::SetSearchLayer(uint32_t layerMask) {
    for (auto& ray : qRays)
        if (QRay* r = ray.Get()) r->SetSearchLayer(layerMask);
}

std::optional<engine::RaycastHit> QRayContainer::GetOneTargetHit() const {
    for (const auto& ray : qRays)
        if (const QRay* r = ray.Get())
            if (auto hit = r->GetHit()) return hit;
    return std::nullopt;
}

bool QRayContainer::TryGetTarget(engine::SceneObject*& target) const {
    const auto hit = GetOneTargetHit();
    // Written on failure too, so the caller's old target never survives.
    target = hit ? hit->GetSceneObject() : nullptr;
    return target != nullptr;
}

RANKFIRE_COMPONENT(QRayContainer) { t.Field("qRays", &QRayContainer::qRays); }

}  // namespace game
