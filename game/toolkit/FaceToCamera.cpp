#include "game/toolkit/FaceToCamera.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void FaceToCamera::Start() { _mainCamera = engine::World::Current().FindObjectOfType<engine::Camera>(); }

void FaceToCamera::Update() {
    // A scene without a camera has nothing to face.
    if (const engine::Camera* camera = _mainCamera.Get()) GetTransform().LookAt(camera->GetTransform());
}

RANKFIRE_COMPONENT(FaceToCamera) {}

}  // namespace game
