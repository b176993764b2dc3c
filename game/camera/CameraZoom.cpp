/*
 * Each frame sets the fog from the camera's distance to the player, then moves the follow rig
 * towards the target distance and height. SetZoom chooses the targets and SetSpeed the pace, while
 * Run does the moving. Init must come first, since it finds the cameras and the rig.
 */
#include "game/camera/CameraZoom.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/frame/Refs.h"
#include "game/facades/SettingsFacade.h"

namespace game {

void CameraZoom::Init() {
    _virtualCamera = Refs::Get<engine::VirtualCamera>();
    _personFollow = &_virtualCamera->Body;
    _camera = engine::World::Current().FindObjectOfType<engine::Camera>();
    _startFogDensity = _camera ? _camera->fogDensity : 0.0f;
}

CameraShaker& CameraZoom::GetCameraShaker() {
    if (!_cameraShaker) _cameraShaker = Refs::GetNotNull<CameraShaker>();
    return *_cameraShaker;
}

void CameraZoom::Run() {
    // Runs before the shake test, so the fog keeps following while a shake holds the zoom.
    UpdateFog();
    if (GetCameraShaker().ShakeTimer() > 0.0f) return;
    if (!_virtualCamera) return;
    engine::ThirdPersonFollow& follow = *_personFollow;
    if (follow.CameraDistance != _toLerpDistance || follow.ShoulderOffset.y != _toLerpOffsetY) {
        _moment += engine::Time::deltaTime() * _speed;
        // The blend starts from the present value with a growing weight, which gives the slow
        // start. From 2 to 4 at speed 1 and steps of 0.1 s, the distance goes to 2.2, then 2.56.
        follow.CameraDistance = engine::Mathf::Lerp(follow.CameraDistance, _toLerpDistance, _moment);
        follow.ShoulderOffset.y = engine::Mathf::Lerp(follow.ShoulderOffset.y, _toLerpOffsetY, _moment);
        _inZooming = true;
    } else {
        _inZooming = false;
    }
}

void CameraZoom::UpdateFog() {
    engine::Camera* camera = _camera.Get();
    const Player* player = CommonGameplayFacade::Player();
    if (camera == nullptr || player == nullptr) return;
    const float d = engine::Vector3::Distance(camera->GetTransform().Position(), player->GetTransform().Position());
    const GameplaySettings* settings = SettingsFacade::GameData();
    const float zeroFog = settings ? settings->maxCameraDistanceForZeroFog : 0.0f;
    // Fog grows from none at zeroFog to the full starting density at 5. With zeroFog 3 and a
    // distance of 4, t is 0.5 and the density is halved. Equal bounds would leave no range to
    // divide by, so they give no fog.
    const float t = zeroFog == 5.0f ? 0.0f : engine::Mathf::Clamp01(engine::Mathf::InverseLerp(zeroFog, 5.0f, d));
    camera->fogDensity = t * _startFogDensity;
}

void CameraZoom::SetZoom(float cameraDistance, float cameraOffsetY) {
    // Repeating the same targets must not reset _moment, or frequent calls would keep the blend at
    // its slow start.
    if (cameraDistance == _toLerpDistance && cameraOffsetY == _toLerpOffsetY) return;
    _toLerpDistance = cameraDistance;
    _toLerpOffsetY = cameraOffsetY;
    _moment = 0.0f;
}

void CameraZoom::SetSpeed(float newSpeed) {
    // A negative speed would make _moment shrink instead of grow.
    if (newSpeed < 0.0f) throw engine::ArgumentOutOfRange("newSpeed", "a zoom speed must not be negative");
    _speed = newSpeed;
}

RANKFIRE_COMPONENT(CameraZoom) { t.Field("_updateFog", &CameraZoom::_updateFog); }

}  // namespace game
