#pragma once
#include "engine/camera/Camera.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraShaker.h"
#include "game/frame/TarnCache.h"

namespace game {

// Moves the camera's distance and height to the held weapon's, slowly at first, and thins the fog with the
// camera's distance to the player. Holds still while the camera shakes.
class CameraZoom : public TarnCache, public ITarnInit, public ITarnRun {
public:
    bool _updateFog = false;  // not consulted: the fog follows every frame

    bool InZooming() const { return _inZooming; }
    // Follows the registered virtual camera; keeps the scene's fog density as it is now as the densest.
    void Init() override;
    void Run() override;
    // Restarts the blend unless both equal the present targets exactly.
    void SetZoom(float cameraDistance, float cameraOffsetY);
    // ArgumentOutOfRange "newSpeed" when negative.
    void SetSpeed(float newSpeed);
    float CurrentDistance() const { return _personFollow->CameraDistance; }
    float CurrentOffsetY() const { return _personFollow->ShoulderOffset.y; }
    CameraShaker& GetCameraShaker();

private:
    void UpdateFog();

    bool _inZooming = false;
    float _speed = 1.0f;
    engine::ThirdPersonFollow* _personFollow = nullptr;  // inside the registered virtual camera
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<CameraShaker> _cameraShaker;
    float _toLerpDistance = 0.0f, _toLerpOffsetY = 0.0f;
    float _startFogDensity = 0.0f;
    engine::Ref<engine::Camera> _camera;
    float _moment = 0.0f;
};

}  // namespace game
