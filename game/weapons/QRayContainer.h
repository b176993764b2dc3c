#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/QRay.h"

namespace game {

// The scanners of a unit; their order decides which stored hit counts first.
class QRayContainer : public engine::Component {
public:
    // Negative values are ignored as a whole.
    void SetCheckDelay(float delay);
    void SetDistance(float distance);
    void SetSearchLayer(uint32_t layerMask);

    // The stored hit of the first scanner, in order, that holds one.
    std::optional<engine::RaycastHit> GetOneTargetHit() const;
    bool TryGetTarget(engine::SceneObject*& target) const;

    std::vector<engine::Ref<QRay>> qRays;
};

}  // namespace game
