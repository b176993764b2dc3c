/*
 * Casts a ray at intervals and stores the outcome for later readers. Run asks IsUpdateMoment
 * whether a cast is due, and CheckRaycast then replaces the hit, the flag and the collider
 * reference together. Disabling clears all three. The static queries cast at once and leave the
 * stored state alone.
 */
#include "game/weapons/QRay.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/GameplaySettings.h"

namespace game {

void QRay::Start() {
    // The settings' unit layer replaces the mask set in content; without settings that mask stays.
    if (const GameplaySettings* settings = GameplaySettings::Instance()) _searchLayer = settings->unitsLayer;
}

void QRay::OnEnable() {
    _qRayDisabled = false;
    SetTarnCacheSystemActive(true);
}

void QRay::OnDisable() {
    SetTarnCacheSystemActive(false);
    // Cleared on the way out, so that a reader cannot get a hit from before the disabling.
    ClearHit();
    _qRayDisabled = true;
}

void QRay::ClearHit() {
    _isHit = false;
    _raycastHit.reset();
    _hitCollider.Reset();
}

void QRay::Run() {
    if (IsUpdateMoment()) CheckRaycast();
}

bool QRay::IsUpdateMoment() {
    _timer -= engine::Time::deltaTime();
    if (_timer > 0.0f) return false;
    // Restarts from the full delay and drops the overshoot: with a delay of 0.2, a timer at 0.05
    // and a frame of 0.08, the cast is due and the next wait is again 0.2.
    _timer = _checkDelay;
    return true;
}

void QRay::CheckRaycast() {
    // Also covers a direct call from outside Run while the scanner is disabled.
    if (_qRayDisabled) {
        ClearHit();
        return;
    }
    _raycastHit = GetForwardHit(CachedTransform(), _distance, _searchLayer);
    _isHit = _raycastHit.has_value();
    _hitCollider = engine::Ref<engine::Collider>(_isHit ? _raycastHit->collider : nullptr);
}

std::optional<engine::RaycastHit> QRay::GetHit() const {
    // The collider may have been destroyed since the cast, which the copied hit alone would not
    // show.
    if (!_raycastHit || !_hitCollider) return std::nullopt;
    return _raycastHit;
}

std::optional<engine::RaycastHit> QRay::GetHit(const engine::Transform& from, engine::Vector3 direction, float length,
                                               uint32_t layerMask) {
    engine::RaycastHit hit;
    if (engine::PhysicsWorld::Get().Raycast(from.Position(), direction, length, hit, layerMask)) return hit;
    return std::nullopt;
}

std::vector<engine::RaycastHit> QRay::GetHitAngular(const engine::Transform& from, engine::Vector3 normal, float length,
                                                    uint32_t layerMask, int raysCount) {
    std::vector<engine::RaycastHit> hits;
    for (int i = 0; i < raysCount; ++i) {
        // Four rays give 0, 90, 180 and 270 degrees. A count of zero or less skips the loop, so
        // the division is never reached.
        const float angle = 360.0f / static_cast<float>(raysCount) * static_cast<float>(i);
        const engine::Vector3 direction = engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * normal;
        if (auto hit = GetHit(from, direction, length, layerMask)) hits.push_back(*hit);
    }
    return hits;
}

std::optional<float> QRay::GetAverageHitAngle(const engine::Transform& from, engine::Vector3 normal, float length,
                                              uint32_t layerMask, int raysCount) {
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < raysCount; ++i) {
        const float angle = 360.0f / static_cast<float>(raysCount) * static_cast<float>(i);
        const engine::Vector3 direction = engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * normal;
        if (IsHit(from, direction, length, layerMask)) {
            sum += angle;
            ++count;
        }
    }
    if (count == 0) return std::nullopt;
    // Hits at 90 and 180 degrees give 135.
    return sum / static_cast<float>(count);
}

RANKFIRE_COMPONENT(QRay) {
    t.Field("_searchLayer", &QRay::_searchLayer).Field("_distance", &QRay::_distance).Field("_checkDelay", &QRay::_checkDelay);
}

}  // namespace game
