#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "game/frame/TarnCache.h"
#include "game/weapons/Weapon.h"

namespace game {

class IWeaponVisitor;

// The part of a weapon that attacks. A firing routine runs from TryPerformAttack: wind-up, the family's
// effect, then (when it took effect) recovery, with allowShooting false all the while.
class WeaponAttack : public TarnCache {
public:
    engine::Event<> OnAttackStarted;
    engine::Event<> OnAttackPerformed;  // a target was visited or a projectile fired
    engine::Event<> OnAttackDisposed;
    engine::Event<> OnVisit;
    bool allowShooting = true;  // no firing routine runs

    Weapon* GetWeapon() const { return _weapon.Get(); }
    // The weapon and the unit holding it, for the steps that cannot go on without them: NullReferenceError
    // naming what is missing.
    Weapon& OwnWeapon() const;
    game::Unit& Owner() const;
    void SetWeapon(Weapon* weapon) { _weapon = weapon; }
    void Setup(Weapon& weapon) {
        SetWeapon(&weapon);
        OnSetup();
    }
    bool IsAttacking() const { return _isAttacking; }
    void SetIsAttacking(bool value) { _isAttacking = value; }
    // The preset's damage per hit.
    int32_t Damage() const;

    virtual bool CanPerformAttack() { return allowShooting; }
    virtual float GetAttackRange() const { return 0.0f; }
    virtual void OnSetup() {}
    virtual void PerformAttack() {}
    virtual void DisposeAttack() {}

    void TryPerformAttack();
    void TryDisposeAttack();

protected:
    WeaponAttack() = default;

    // The firing routine shared by the families: they supply the effect step, which waits the recovery itself
    // when it took effect. Runs now up to its first wait.
    void RunFiringRoutine();
    virtual engine::Task AttackEffect(float recovery) = 0;

    bool OwnerIsAlive() const;
    // Scaled game seconds; a negative delay is a preset error and ends the routine.
    static engine::Seconds GameSeconds(float delay);
    // The weapon visitor on the object of what was hit, if any.
    static IWeaponVisitor* VisitorOn(const engine::SceneObject* object);

    // OnOwnerKnown with the owner one frame after now, or at its assignment when there is none yet.
    void WhenOwnerKnown();
    virtual void OnOwnerKnown(game::Unit& /*owner*/) {}

private:
    engine::Task FiringRoutine();
    engine::Task OwnerSetupNextFrame();

    engine::Ref<Weapon> _weapon;
    bool _isAttacking = false;
};

}  // namespace game
