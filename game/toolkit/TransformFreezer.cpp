/*
 * Records the object's world position and rotation in Awake and writes the frozen parts back in
 * each Update, so Awake has to run first.
 */
#include "game/toolkit/TransformFreezer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace game {

void TransformFreezer::Awake() {
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();
}

void TransformFreezer::Update() {
    engine::Transform& own = GetTransform();
    engine::Vector3 position = own.Position();
    // Axes that are not frozen keep their current value: with only freezeY set and a start height
    // of 2, (5, 3, 1) becomes (5, 2, 1).
    if (freezeX) position.x = initialPosition.x;
    if (freezeY) position.y = initialPosition.y;
    if (freezeZ) position.z = initialPosition.z;
    own.SetPosition(position);
    if (freezeRotation) own.SetRotation(initialRotation);
}

RANKFIRE_COMPONENT(TransformFreezer) {
    t.Field("freezeX", &TransformFreezer::freezeX)
        .Field("freezeY", &TransformFreezer::freezeY)
        .Field("freezeZ", &TransformFreezer::freezeZ)
        .Field("freezeRotation", &TransformFreezer::freezeRotation);
}

}  // namespace game
