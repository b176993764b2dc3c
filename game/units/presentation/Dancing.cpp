/*
 * Runs the end-of-level dance in coroutines that nobody waits for. The win and loss handlers check
 * that the unit is alive, as StartDancing itself does not. The shared routine then waits, puts the
 * weapon away, turns the model and starts the dance, while a win also moves the camera and, a
 * frame later, switches off the joystick components.
 */
#include "game/units/presentation/Dancing.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraZoom.h"
#include "game/frame/Refs.h"
#include "game/movement/UnitJoystickModelDirection.h"
#include "game/movement/UnitJoystickMoveDirection.h"
#include "game/toolkit/Rotator.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/evolution/TriggerZone.h"

namespace game {

namespace {
constexpr float kTurnSeconds = 0.5f;
}  // namespace

int32_t DancingOnGameState::Dancing() {
    // Hashed once, on the first call, and reused by all dancers.
    static const int32_t id = engine::Animator::StringToHash("Dancing");
    return id;
}

bool DancingOnGameState::UnitIsAlive() const {
    const game::Unit* unit = GetSceneObject().GetComponentInParent<game::Unit>();
    // Having no unit among the ancestors counts as not alive.
    return unit != nullptr && unit->unitHealth->IsAlive();
}

void DancingOnGameState::StartDancing() { engine::TaskScheduler::Run(DanceRoutine()); }

engine::Task DancingOnGameState::DanceRoutine() {
    const engine::Ref<DancingOnGameState> self(this);
    if (delay > 0.0f) {
        co_await engine::Seconds{delay};
        if (!self) co_return;
    }
    // A unit that fights bare-handed (the brute) has no weapon to put away.
    if (WeaponContainer* weapons = weaponContainer.Get()) weapons->DisposeWeapon();
    UnitAnimator& animator = *unitAnimator;
    // Turning more than a full circle when that is the way there.
    engine::DORotate(*animator.GetUnit()->modelTransform, {0, 180, 0}, kTurnSeconds);
    // The controller is swapped before the cross-fade because the dance state is to be played from
    // the new one.
    animator.AnimatorComponent->SetController(dancingController.Get());
    animator.CrossFadeState(Dancing(), 0);
    if (auto* zone = GetSceneObject().GetComponentInChildren<TriggerZoneModel>()) zone->GetSceneObject().SetActive(false);
}

void DancingOnGameWin::Start() {
    if (auto* stand = GetSceneObject().GetComponentInParent<Rotator>()) stand->speedFactor = 0.0f;
}

void DancingOnGameWin::OnGameWin() { engine::TaskScheduler::Run(WinRoutine()); }

engine::Task DancingOnGameWin::WinRoutine() {
    const engine::Ref<DancingOnGameWin> self(this);
    // A dead unit ends the routine here, so the camera and the controls are left alone too.
    if (!UnitIsAlive()) co_return;
    StartDancing();
    // StartDancing returns without waiting for the dance, so the zoom does not wait for delay:
    // with a delay of 2, the camera is set about two seconds before the dance begins.
    Refs::GetNotNull<CameraZoom>()->SetZoom(cameraDistanceOnDancing, cameraOffsetYOnDancing);
    co_await engine::NextFrame{};
    if (!self) co_return;
    // The two components are looked up separately, and either may be absent.
    if (auto* facing = GetSceneObject().GetComponentInParent<UnitJoystickModelDirection>()) facing->isOn = false;
    if (auto* steering = GetSceneObject().GetComponentInParent<UnitJoystickMoveDirection>()) steering->isOn = false;
}

RANKFIRE_ABSTRACT(DancingOnGameState) {
    t.Field("unitAnimator", &DancingOnGameState::unitAnimator)
        .Field("dancingController", &DancingOnGameState::dancingController)
        .Field("weaponContainer", &DancingOnGameState::weaponContainer)
        .Field("delay", &DancingOnGameState::delay);
}
RANKFIRE_COMPONENT(DancingOnGameWin) {
    t.Base<DancingOnGameState>()
        .Field("cameraDistanceOnDancing", &DancingOnGameWin::cameraDistanceOnDancing)
        .Field("cameraOffsetYOnDancing", &DancingOnGameWin::cameraOffsetYOnDancing);
}
RANKFIRE_COMPONENT(DancingOnGameLose) { t.Base<DancingOnGameState>(); }

}  // namespace game
