#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Vector3.h"
#include "game/flow/GameStateMachineUser.h"
#include "game/movement/PlayerSprint.h"

namespace game {

// Widens the view while the player sprints, through its animator's "RegularFieldOfView".
class IncreaseCameraFovOnPlayerSprint : public engine::Component {
public:
    static int32_t RegularFieldOfView();

    engine::Ref<PlayerSprint> playerSprint;
    engine::Ref<engine::Animator> animatorForChangeCameraFov;

    void OnEnable() override;
    void OnDisable() override;
    void LerpFovToEffected() { animatorForChangeCameraFov->SetBool(RegularFieldOfView(), false); }
    void LerpFovToDefault() { animatorForChangeCameraFov->SetBool(RegularFieldOfView(), true); }

private:
    engine::Subscription _onStarted, _onEnded;
};

// Points the virtual camera on its object at the scene's Player, as its flags say.
class CameraPlayerAutoFollow : public engine::Component {
public:
    bool _follow = false;
    bool _lookAt = false;

    void Start() override { UpdateCameraTarget(); }
    void UpdateCameraTarget();
};

// Points the virtual camera on its object at the scene's player unit; fails without one.
class VirtualCameraFollowPlayer : public engine::Component {
public:
    bool follow = true;
    bool lookAt = true;

    void Start() override { Hash(); }
    void Hash();
};

// Hangs its object on the scene's camera when it starts.
class AttachSelfToCameraOnStart : public engine::Component {
public:
    bool _isZeroLocalPosition = true;
    engine::Vector3 swift = engine::Vector3::zero();  // the local position otherwise

    void Start() override;
};

// Gives the virtual camera on its object a new priority after a while.
class SetCameraPriorityAfter : public engine::Component {
public:
    int32_t _priority = 0;
    float _after = 0.0f;  // scaled seconds

    void Start() override;

private:
    engine::Task SetPriorityLater();
};

// Gives the virtual camera on its object a new priority when the level starts running.
class SetCameraPriorityOnGameRun : public GameStateMachineUser {
public:
    int32_t _priority = 0;
    void OnGameRun() override;
};

// Gives the virtual camera on its object a new priority at a win.
class SetCameraPriorityOnGameWin : public GameStateMachineUser {
public:
    int32_t _priority = 0;
    void OnGameWin() override;
};

// The speed-wind effect goes when the level is won or lost.
class SpeedWindEffect : public GameStateMachineUser {
public:
    void Start() override { _particleSystem = GetSceneObject().GetComponent<engine::ParticleEffect>(); }
    void OnGameFinish() override;

private:
    engine::Ref<engine::ParticleEffect> _particleSystem;
};

}  // namespace game
