#pragma once
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "game/units/AttackType.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitAttackSettings.h"

namespace game {

// A unit's own attack, answering its navigation mover's distance announcements: a melee strike that damages
// every unit whose root collider is in the strike volume, and a projectile signal that fires nothing itself
// (what shoots listens to its events).
class UnitMeleeProjectileAttack final : public UnitAttack {
public:
    AttackType attackType = AttackType::Other;
    UnitAttackSettings unitAttackSettings;

    void OnSetup() override;

    // Starts a strike routine: holds the mover, waits the wind-up, strikes, waits the recovery, lets it go.
    void PerformMeleeAttack();
    void PerformProjectileAttack();
    // Damage once for each collider found, to the Unit on that collider's own object.
    void TryPerformMeleeAttack();
    // World axes at the unit's root: a sphere of sphereRadius, or a box whose half extents are boxSize.
    void SearchForEnemies();

private:
    engine::Task MeleeAttackRoutine();
    // Scaled game seconds; a negative timing is a template error and ends the strike routine.
    engine::Seconds GameSeconds(float delay, const char* name) const;
};

}  // namespace game
