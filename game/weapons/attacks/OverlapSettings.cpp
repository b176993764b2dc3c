/*
 * Runs the box or sphere query an OverlapSettings describes and writes the hits and their count
 * back into it. Both shapes take their centre from positionOffset transformed by unitRoot, so the
 * volume follows the unit. Read only the first size entries of Colliders, as older ones beyond
 * them are not cleared here.
 */
#include "game/weapons/attacks/OverlapSettings.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void OverlapExt::PerformOverlap(OverlapSettings& settings) {
    switch (settings.overlapType) {
        case OverlapType::Sphere: OverlapSphere(settings); return;
        case OverlapType::Box: OverlapBox(settings); return;
    }
    // Both enumerators return above, so this is reached only by a value outside the enum, such as
    // 2.
    throw engine::ArgumentOutOfRange("overlapType", "an overlap is a Box or a Sphere");
}

void OverlapExt::OverlapBox(OverlapSettings& settings) {
    const engine::Transform* root = settings.unitRoot.Get();
    // Without a root, size and Colliders keep what the previous query left.
    if (root == nullptr) return;
    // The query takes half extents: a boxSize of (1, 2, 3) is passed as (0.5, 1, 1.5).
    settings.size = engine::PhysicsWorld::Get().OverlapBox(root->TransformPoint(settings.positionOffset),
                                                           settings.boxSize * 0.5f, root->Rotation(),
                                                           settings.Colliders.data(), OverlapSettings::kCapacity,
                                                           settings.searchLayer);
}

void OverlapExt::OverlapSphere(OverlapSettings& settings) {
    const engine::Transform* root = settings.unitRoot.Get();
    if (root == nullptr) return;
    settings.size = engine::PhysicsWorld::Get().OverlapSphere(root->TransformPoint(settings.positionOffset),
                                                              settings.sphereRadius, settings.Colliders.data(),
                                                              OverlapSettings::kCapacity, settings.searchLayer);
}

RANKFIRE_ENUM(OverlapType, {{OverlapType::Box, "Box"}, {OverlapType::Sphere, "Sphere"}});
// Colliders and size are not registered, being results rather than settings.
RANKFIRE_RECORD(OverlapSettings) {
    t.Field("searchLayer", &OverlapSettings::searchLayer)
        .Field("unitRoot", &OverlapSettings::unitRoot)
        .Field("overlapType", &OverlapSettings::overlapType)
        .Field("boxSize", &OverlapSettings::boxSize)
        .Field("positionOffset", &OverlapSettings::positionOffset)
        .Field("sphereRadius", &OverlapSettings::sphereRadius)
        .Field("gizmosColor", &OverlapSettings::gizmosColor)
        .Field("drawGizmos", &OverlapSettings::drawGizmos);
}

}  // namespace game
