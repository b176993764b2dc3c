#pragma once
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Turns its object's forward axis toward the scene's camera every frame (signs, labels, sprites in the world).
class FaceToCamera : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace game
