/*
 * Small components that aim, attach or prioritise cameras in answer to the scene's start, the
 * player's sprint or the game's flow. Most act once on the virtual camera of their own object. The
 * sprint one holds subscriptions between enabling and disabling, and the delayed priority runs as
 * a coroutine that may outlive its component.
 */
#include "game/camera/CameraRigComponents.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/units/Unit.h"
#include "game/units/UnitTag.h"

namespace game {

namespace {

// Turns a missing virtual camera into a failure that names the object, so callers can use the
// reference without a check.
engine::VirtualCamera& OwnVirtualCamera(const engine::Component& c) {
    engine::VirtualCamera* vcam = c.GetSceneObject().GetComponent<engine::VirtualCamera>();
    if (vcam == nullptr) throw engine::Failure(c.GetName() + " has no virtual camera on its object");
    return *vcam;
}

}  // namespace

int32_t IncreaseCameraFovOnPlayerSprint::RegularFieldOfView() {
    // The function-local static hashes the name once, at the first call, and later calls reuse the
    // id.
    static const int32_t id = engine::Animator::StringToHash("RegularFieldOfView");
    return id;
}

void IncreaseCameraFovOnPlayerSprint::OnEnable() {
    PlayerSprint& sprint = *playerSprint;
    // Sprinting clears the animator's bool and the end of the sprint sets it again. Enabling alone
    // leaves the bool as it is, even if a sprint is already under way.
    _onStarted.Bind(sprint, sprint.OnSprintStarted, this, [this] { LerpFovToEffected(); });
    _onEnded.Bind(sprint, sprint.OnSprintEnded, this, [this] { LerpFovToDefault(); });
}

void IncreaseCameraFovOnPlayerSprint::OnDisable() {
    // Both subscriptions are dropped here so that a disabled component no longer drives the
    // animator; OnEnable binds them anew.
    _onStarted.Reset();
    _onEnded.Reset();
}

void CameraPlayerAutoFollow::UpdateCameraTarget() {
    engine::VirtualCamera* vcam = GetSceneObject().GetComponent<engine::VirtualCamera>();
    Player* player = engine::World::Current().FindObjectOfType<Player>();
    // A missing camera or player is tolerated here, and the targets stay as they were;
    // VirtualCameraFollowPlayer fails in the same case.
    if (vcam == nullptr || player == nullptr) return;
    // A flag that is off leaves its target untouched instead of clearing it.
    if (_follow) vcam->Follow = &player->GetTransform();
    if (_lookAt) vcam->LookAt = &player->GetTransform();
}

void VirtualCameraFollowPlayer::Hash() {
    // With both flags off nothing is looked up, so neither a virtual camera nor a player is
    // needed.
    if (!follow && !lookAt) return;
    engine::VirtualCamera& vcam = OwnVirtualCamera(*this);
    PlayerUnit* player = engine::World::Current().FindObjectOfType<PlayerUnit>();
    if (player == nullptr) throw engine::Failure(GetName() + " found no player unit to follow");
    if (follow) vcam.Follow = &player->GetTransform();
    if (lookAt) vcam.LookAt = &player->GetTransform();
}

void AttachSelfToCameraOnStart::Start() {
    engine::Camera* camera = engine::World::Current().FindObjectOfType<engine::Camera>();
    if (camera == nullptr) throw engine::Failure(GetName() + " found no camera to hang on");
    engine::Transform& t = GetTransform();
    t.SetParent(&camera->GetTransform(), true);
    // Set after the parent, because a local position is relative to it; this replaces whatever
    // position the attachment left.
    t.SetLocalPosition(_isZeroLocalPosition ? engine::Vector3::zero() : swift);
}

void SetCameraPriorityAfter::Start() { engine::TaskScheduler::Run(SetPriorityLater()); }

engine::Task SetCameraPriorityAfter::SetPriorityLater() {
    // The coroutine's frame keeps this reference across the wait. The component may be destroyed
    // meanwhile, so members are touched only after the reference has been tested.
    const engine::Ref<SetCameraPriorityAfter> self(this);
    // The delay is copied into the wait when it begins, whereas the priority is read after it, so
    // a priority changed during the wait still counts.
    co_await engine::Seconds{_after};
    if (self) OwnVirtualCamera(*this).Priority = _priority;
}

void SetCameraPriorityOnGameRun::OnGameRun() { OwnVirtualCamera(*this).Priority = _priority; }
void SetCameraPriorityOnGameWin::OnGameWin() { OwnVirtualCamera(*this).Priority = _priority; }

// Destroys the whole scene object, not just this component.
void SpeedWindEffect::OnGameFinish() { engine::World::Current().Destroy(&GetSceneObject()); }

RANKFIRE_COMPONENT(IncreaseCameraFovOnPlayerSprint) {
    t.Field("playerSprint", &IncreaseCameraFovOnPlayerSprint::playerSprint)
        .Field("animatorForChangeCameraFov", &IncreaseCameraFovOnPlayerSprint::animatorForChangeCameraFov);
}
RANKFIRE_COMPONENT(CameraPlayerAutoFollow) {
    t.Field("_follow", &CameraPlayerAutoFollow::_follow).Field("_lookAt", &CameraPlayerAutoFollow::_lookAt);
}
RANKFIRE_COMPONENT(VirtualCameraFollowPlayer) {
    t.Field("follow", &VirtualCameraFollowPlayer::follow).Field("lookAt", &VirtualCameraFollowPlayer::lookAt);
}
RANKFIRE_COMPONENT(AttachSelfToCameraOnStart) {
    t.Field("_isZeroLocalPosition", &AttachSelfToCameraOnStart::_isZeroLocalPosition)
        .Field("swift", &AttachSelfToCameraOnStart::swift);
}
RANKFIRE_COMPONENT(SetCameraPriorityAfter) {
    t.Field("_priority", &SetCameraPriorityAfter::_priority).Field("_after", &SetCameraPriorityAfter::_after);
}
RANKFIRE_COMPONENT(SetCameraPriorityOnGameRun) { t.Field("_priority", &SetCameraPriorityOnGameRun::_priority); }
RANKFIRE_COMPONENT(SetCameraPriorityOnGameWin) { t.Field("_priority", &SetCameraPriorityOnGameWin::_priority); }
RANKFIRE_COMPONENT(SpeedWindEffect) {}

}  // namespace game
