/*
 * Brings a unit from its designer's wiring to a working state. The references are checked and
 * copied from the manual setup, the numbers from the unit's settings are pushed into the
 * components, and then each component is given its unit. The later steps dereference what the
 * first one stored, so they cannot run before it.
 */
#include "game/units/UnitInstaller.h"

#include "engine/core/Failure.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitAudio.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovable.h"
#include "game/units/UnitRespawn.h"

namespace game {

namespace {

// Returns the slot unchanged when it is set, and otherwise throws with the unit's name and the
// slot's name.
template <typename T>
engine::Ref<T> Required(const engine::Ref<T>& slot, const Unit& unit, const char* name) {
    if (!slot) throw engine::Failure("the unit \"" + unit.GetName() + "\" has no " + name + " in its UnitManualSetup");
    return slot;
}

}  // namespace

void UnitInstaller::Install(Unit& unit) {
    InstallComponents(unit);
    SetupParameters(unit);
    SetupComponents(unit);
}

void UnitInstaller::InstallComponents(Unit& unit) {
    const UnitManualSetup* setup = unit.unitSettings.unitManualSetup.Get();
    if (setup == nullptr) throw engine::Failure("the unit \"" + unit.GetName() + "\" has no UnitManualSetup");
    // Checked all at once, so that a half-wired template leaves the unit as it was.
    Required(setup->modelTransform, unit, "modelTransform");
    auto health = Required(setup->unitHealth, unit, "unitHealth");
    auto damageable = Required(setup->unitDamageable, unit, "unitDamageable");
    auto attack = Required(setup->unitAttack, unit, "unitAttack");
    auto audio = Required(setup->unitAudio, unit, "unitAudio");
    auto death = Required(setup->unitDeath, unit, "unitDeath");
    auto animator = Required(setup->unitAnimator, unit, "unitAnimator");
    auto respawn = Required(setup->unitRespawn, unit, "unitRespawn");
    auto movable = Required(setup->unitMovable, unit, "unitMovable");
    // Writing starts only here, after the last check that can throw.
    unit.unitHealth = health;
    unit.unitDamageable = damageable;
    unit.unitAttack = attack;
    unit.unitAudio = audio;
    unit.unitDeath = death;
    unit.unitAnimator = animator;
    unit.unitRespawn = respawn;
    unit.unitMovable = movable;
}

void UnitInstaller::SetupParameters(Unit& unit) {
    const UnitSettings& settings = unit.unitSettings;
    // The maximum goes first because SetHealth clamps to it: with the maximum still at 0, a
    // starting health of 100 would be stored as 0.
    unit.unitHealth->SetMaxHealth(settings.health);
    unit.unitHealth->SetHealth(settings.health);
    unit.unitAttack->SetDamage(settings.damage);
    unit.unitMovable->SetSpeed(settings.speed);
}

void UnitInstaller::SetupComponents(Unit& unit) {
    // Health subscribes to the events of unit.unitRespawn here, so that reference must already be
    // in place, though the respawn component's own Setup comes later.
    unit.unitHealth->Setup(unit);
    unit.unitDamageable->Setup(unit);
    unit.unitAttack->Setup(unit);
    unit.unitAudio->Setup(unit);
    unit.unitDeath->Setup(unit);
    unit.unitAnimator->Setup(unit);
    unit.unitRespawn->Setup(unit);
    unit.unitMovable->Setup(unit);
}

}  // namespace game
