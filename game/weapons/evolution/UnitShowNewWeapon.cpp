/*
 * Plays a short demonstration of a newly adopted weapon above its unit. ShowNewWeapon clears the
 * previous model, spawns the new one and starts its growing and turning tweens, while the
 * Demonstrate coroutine later shrinks and removes it. Death of the unit ends the show early. The
 * callbacks and the coroutine hold a Ref to their own model, so they notice when it has already
 * gone.
 */
#include "game/weapons/evolution/UnitShowNewWeapon.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/pools/TarnPool.h"
#include "game/presentation/TweenSugar.h"

namespace game {

namespace {

// From the spawn, growth ends at 0.5 s, the punch follows 0.2 s later, shrinking starts at 2.7 s
// and removal comes at about 3.0 s. The 4 s turn is longer than that, so the model is still
// turning when it goes.
constexpr float kGrowSeconds = 0.5f;
constexpr float kPunchDelay = 0.2f;
constexpr float kTurnSeconds = 4.0f;
constexpr float kShownSeconds = 2.7f;
constexpr float kShrinkSeconds = 0.3f;

void RemoveModel(engine::Transform& model) {
    // Tweens are killed first, so that none is left driving a destroyed transform.
    engine::World::Current().Tweens().Kill(model);
    engine::World::Current().Destroy(&model.GetSceneObject());
}

}  // namespace

void UnitShowNewWeapon::OnEnable() {
    _onWeaponChanged.Bind(*weaponContainer, weaponContainer->OnWeaponChanged, this,
                          [this](Weapon* weapon) { ShowNewWeapon(*weapon); });
    _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { DisposeDemonstration(); });
}

void UnitShowNewWeapon::OnDisable() {
    _onWeaponChanged.Reset();
    _onDeath.Reset();
}

void UnitShowNewWeapon::DisposeDemonstration() {
    if (engine::Transform* model = _currentShowModel.Get()) RemoveModel(*model);
    _currentShowModel.Reset();
}

void UnitShowNewWeapon::ShowNewWeapon(Weapon& weapon) {
    // Keeps at most one model on show when weapons change in quick succession.
    DisposeDemonstration();
    if (engine::SceneObject* effect = _showNewWeaponEffect.Get()) {
        // Switching off first is what restarts the effect, since activating an object that is
        // already active changes nothing.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    const WeaponPreset& preset = weapon.Preset();
    engine::SceneObject& prototype = preset.modelPrefab.RequirePrototype("display model");
    game::Unit& owner = *weapon.OwnerUnit();
    engine::Transform& unitTransform = owner.GetTransform();
    const engine::Vector3 above = unitTransform.Position() + engine::Vector3::up() * heightAboveUnit;
    engine::SceneObject& model = TarnPool::Spawn(prototype, above);
    engine::Transform& t = model.GetTransform();
    // Starts at zero size, so the model grows from nothing.
    t.SetLocalScale(engine::Vector3::zero());
    // Parented so that the model follows the unit while it is shown.
    t.SetParent(&unitTransform, true);
    _currentShowModel = &t;

    const engine::Ref<engine::Transform> shown(&t);
    engine::DOScale(t, engine::Vector3::one() * preset.modelToShowScale, kGrowSeconds).OnComplete([shown] {
        if (engine::Transform* m = shown.Get()) TweenSugar::PunchGameplay(*m).SetDelay(kPunchDelay);
    });
    engine::DORotate(t, t.EulerAngles() + engine::Vector3{0, 360.0f, 0}, kTurnSeconds);
    engine::TaskScheduler::Run(Demonstrate(shown));
}

// Takes its Ref by value because the coroutine outlives the call that started it. If a second
// weapon arrives after 1 s, this routine wakes at 2.7 s, finds its own model gone and leaves the
// second one alone.
engine::Task UnitShowNewWeapon::Demonstrate(engine::Ref<engine::Transform> model) {
    co_await engine::Seconds{kShownSeconds};
    engine::Transform* m = model.Get();
    // A later demonstration or the unit's death already took this model away.
    if (m == nullptr) co_return;
    engine::DOScale(*m, engine::Vector3::zero(), kShrinkSeconds).OnComplete([model] {
        // Looked up again because the model may be removed during the 0.3 s of shrinking.
        if (engine::Transform* gone = model.Get()) RemoveModel(*gone);
    });
}

RANKFIRE_COMPONENT(UnitShowNewWeapon) {
    t.Field("weaponContainer", &UnitShowNewWeapon::weaponContainer)
        .Field("unitDeath", &UnitShowNewWeapon::unitDeath)
        .Field("_showNewWeaponEffect", &UnitShowNewWeapon::_showNewWeaponEffect)
        .Field("heightAboveUnit", &UnitShowNewWeapon::heightAboveUnit);
}

}  // namespace game
