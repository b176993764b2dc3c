/*
 * Runs the attack cycle the weapon families share. A family's PerformAttack can launch the firing
 * routine, which clears allowShooting, waits the wind-up, awaits AttackEffect and sets the flag
 * again. The coroutines hold a Ref to their attack and test it after each wait, because the attack
 * may be destroyed meanwhile.
 */
#include "game/weapons/attacks/WeaponAttack.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/hits/IWeaponVisitor.h"

namespace game {

Weapon& WeaponAttack::OwnWeapon() const {
    Weapon* weapon = _weapon.Get();
    if (weapon == nullptr) throw engine::NullReferenceError("the attack " + GetName() + " belongs to no weapon");
    return *weapon;
}

game::Unit& WeaponAttack::Owner() const {
    game::Unit* owner = OwnWeapon().OwnerUnit();
    if (owner == nullptr) throw engine::NullReferenceError("the weapon of the attack " + GetName() + " has no owner");
    return *owner;
}

int32_t WeaponAttack::Damage() const { return OwnWeapon().Preset().damage; }

void WeaponAttack::TryPerformAttack() {
    if (!allowShooting) return;
    // A firing routine launched here runs to its first wait before OnAttackStarted is raised, so
    // with no wind-up OnAttackPerformed can come first.
    PerformAttack();
    _isAttacking = true;
    OnAttackStarted.Invoke();
}

// Leaves allowShooting alone: a routine still running goes on and restores it itself.
void WeaponAttack::TryDisposeAttack() {
    DisposeAttack();
    _isAttacking = false;
    OnAttackDisposed.Invoke();
}

void WeaponAttack::RunFiringRoutine() { engine::TaskScheduler::Run(FiringRoutine()); }

engine::Task WeaponAttack::FiringRoutine() {
    // Not tied to the weapon: a routine waiting while its weapon is replaced ends at its next step.
    const engine::Ref<WeaponAttack> self(this);
    allowShooting = false;
    const WeaponPreset& preset = OwnWeapon().Preset();
    // Both delays are copied before the first wait, so the routine need not reach the weapon again
    // for them. With 0.2 and 0.5, an attack that takes effect blocks the next for about 0.7 game
    // seconds.
    const float windUp = preset.delayUntilPerformAttack;
    const float recovery = preset.delayUntilEndAttack;
    if (windUp > 0.0f) {
        co_await GameSeconds(windUp);
        if (!self) co_return;
    }
    co_await AttackEffect(recovery);
    if (!self) co_return;
    allowShooting = true;
}

bool WeaponAttack::OwnerIsAlive() const {
    const Weapon* weapon = GetWeapon();
    const game::Unit* owner = weapon ? weapon->OwnerUnit() : nullptr;
    return owner != nullptr && owner->unitHealth->IsAlive();
}

engine::Seconds WeaponAttack::GameSeconds(float delay) {
    if (delay < 0.0f) throw engine::ArgumentOutOfRange("delay", "an attack delay must not be negative");
    return engine::Seconds{delay};
}

IWeaponVisitor* WeaponAttack::VisitorOn(const engine::SceneObject* object) {
    return object ? object->GetComponent<IWeaponVisitor>() : nullptr;
}

void WeaponAttack::WhenOwnerKnown() { engine::TaskScheduler::Run(OwnerSetupNextFrame()); }

engine::Task WeaponAttack::OwnerSetupNextFrame() {
    const engine::Ref<WeaponAttack> self(this);
    // The one-frame wait lets an owner assigned just after the call be found directly.
    co_await engine::NextFrame{};
    if (!self) co_return;
    Weapon* weapon = GetWeapon();
    if (weapon == nullptr) co_return;
    // An owner already present is set up once, without subscribing to later assignments.
    if (game::Unit* owner = weapon->OwnerUnit()) {
        OnOwnerKnown(*owner);
        co_return;
    }
    // Stays subscribed: every later assignment of an owner repeats the setup.
    weapon->OnOwnerUnitInstalled.Subscribe(this, [this](game::Unit* unit) {
        if (unit != nullptr) OnOwnerKnown(*unit);
    });
}

RANKFIRE_ABSTRACT(WeaponAttack) {}

}  // namespace game
