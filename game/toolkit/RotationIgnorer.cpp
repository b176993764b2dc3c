/*
 * Records an offset and the parent at start, detaches, then places the object at the parent's
 * position plus that offset every frame.
 */
#include "game/toolkit/RotationIgnorer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void RotationIgnorer::Start() {
    // Both are read before the detaching below, after which the parent and the position relative
    // to it are gone.
    _originalSwift = GetTransform().LocalPosition();
    _target = GetTransform().Parent();
    GetSceneObject().SetParent(nullptr);
}

void RotationIgnorer::Update() {
    engine::Transform* followed = _target.Get();
    if (followed == nullptr) {
        engine::World::Current().Destroy(&GetSceneObject());
        return;
    }
    GetTransform().SetPosition(followed->Position() + _originalSwift);
}

RANKFIRE_COMPONENT(RotationIgnorer) {}

}  // namespace game
