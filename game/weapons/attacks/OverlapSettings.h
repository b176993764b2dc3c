#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace game {

enum class OverlapType : int32_t { Box = 0, Sphere = 1 };

// A box or sphere query in the frame of a unit, with its own result buffer.
struct OverlapSettings {
    static constexpr int kCapacity = 10;

    // Valid until the next frame's destruction phase, like every query result.
    std::array<engine::Collider*, kCapacity> Colliders{};
    int32_t size = 0;  // how many entries the last query filled
    uint32_t searchLayer = 0;
    engine::Ref<engine::Transform> unitRoot;  // the frame of the query; none, no query
    OverlapType overlapType = OverlapType::Box;
    engine::Vector3 boxSize = engine::Vector3::zero();         // full edge lengths in unitRoot's axes
    engine::Vector3 positionOffset = engine::Vector3::zero();  // centre in unitRoot's local space
    float sphereRadius = 0.8f;
    engine::Color gizmosColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool drawGizmos = false;
};

// The queries over OverlapSettings; they write into its buffer and allocate nothing.
class OverlapExt {
public:
    OverlapExt() = delete;

    // ArgumentOutOfRange "overlapType" for an unknown type.
    static void PerformOverlap(OverlapSettings& settings);
    static void OverlapBox(OverlapSettings& settings);
    static void OverlapSphere(OverlapSettings& settings);
};

}  // namespace game
