#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/frame/TarnCache.h"

namespace game {

// A ray scanner: casts one ray along its own forward axis every check interval and keeps the result, so that
// attacks read stored hits instead of casting when they fire. Also the game's static ray queries.
class QRay : public TarnCache, public ITarnRun {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Run() override;

    float Distance() const { return _distance; }
    // A negative distance is ignored.
    void SetDistance(float distance) {
        if (distance >= 0.0f) _distance = distance;
    }
    bool IsHit() const { return _isHit; }
    // The last cast's hit; empty when it hit nothing, while disabled, or once the hit collider is gone.
    std::optional<engine::RaycastHit> GetHit() const;
    // A negative delay is ignored.
    void SetCheckDelay(float newDelay) {
        if (newDelay >= 0.0f) _checkDelay = newDelay;
    }
    void SetSearchLayer(uint32_t layerMask) { _searchLayer = layerMask; }
    // The timer step of Run on its own: true when a cast is due now.
    bool IsUpdateMoment();
    void CheckRaycast();

    static std::optional<engine::RaycastHit> GetHit(const engine::Transform& from, engine::Vector3 direction, float length,
                                                    uint32_t layerMask);
    static bool IsHit(const engine::Transform& from, engine::Vector3 direction, float length, uint32_t layerMask) {
        return GetHit(from, direction, length, layerMask).has_value();
    }
    static std::optional<engine::RaycastHit> GetForwardHit(const engine::Transform& from, float length, uint32_t layerMask) {
        return GetHit(from, from.Forward(), length, layerMask);
    }
    static bool IsForwardHit(const engine::Transform& from, float length, uint32_t layerMask) {
        return GetForwardHit(from, length, layerMask).has_value();
    }
    // raysCount rays: `normal` turned about the world up axis by 360 / raysCount * i degrees; hits in ray order.
    static std::vector<engine::RaycastHit> GetHitAngular(const engine::Transform& from, engine::Vector3 normal, float length,
                                                         uint32_t layerMask, int raysCount);
    static bool IsHitAngular(const engine::Transform& from, engine::Vector3 normal, float length, uint32_t layerMask,
                             int raysCount) {
        return !GetHitAngular(from, normal, length, layerMask, raysCount).empty();
    }
    // The mean of the angles (degrees) of the rays that hit; empty when none does.
    static std::optional<float> GetAverageHitAngle(const engine::Transform& from, engine::Vector3 normal, float length,
                                                   uint32_t layerMask, int raysCount);

    uint32_t _searchLayer = 0;   // layer mask the ray can hit
    float _distance = 0.0f;      // metres
    float _checkDelay = -1.0f;   // seconds between casts; <= 0 casts every frame

private:
    void ClearHit();

    bool _isHit = false;
    std::optional<engine::RaycastHit> _raycastHit;
    engine::Ref<engine::Collider> _hitCollider;  // the stored hit counts only while its collider lives
    bool _qRayDisabled = false;
    float _timer = 0.0f;
};

}  // namespace game
