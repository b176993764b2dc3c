/*
 * Installs a unit and registers the unit types. Installing caches the transforms, hands the unit
 * to UnitInstaller and ends with the OnInstall hook; a UnitInstallable starts this from Awake.
 */
#include "game/units/Unit.h"

#include "engine/content/TypeRegistry.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitAudio.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitInstaller.h"
#include "game/units/UnitMovable.h"
#include "game/units/UnitRespawn.h"

namespace game {

void Unit::InstallUnit() {
    // Makes an early explicit call and the later Awake harmless together. UnitDeath::Setup, for
    // one, subscribes without a guard, so running it twice would double its handlers.
    if (_installed) return;
    cachedTransform = &GetTransform();
    // Done before the installer and OnInstall, so both find the model transform set. Without a
    // manual setup it stays as it was.
    if (UnitManualSetup* setup = unitSettings.unitManualSetup.Get()) modelTransform = setup->modelTransform;
    UnitInstaller::Install(*this);
    OnInstall();
    // Set last: IsInstalled is still false inside OnInstall, and stays false if a step above
    // throws.
    _installed = true;
}

RANKFIRE_RECORD(UnitSettings) {
    t.Field("name", &UnitSettings::name)
        .Field("health", &UnitSettings::health)
        .Field("damage", &UnitSettings::damage)
        .Field("speed", &UnitSettings::speed)
        .Field("unitManualSetup", &UnitSettings::unitManualSetup)
        .Field("unitWasAlreadyOnScene", &UnitSettings::unitWasAlreadyOnScene);
}
// The cached and model transforms are not registered, as InstallUnit fills them.
RANKFIRE_ABSTRACT(Unit) { t.Field("unitSettings", &Unit::unitSettings); }
RANKFIRE_ABSTRACT(UnitInstallable) { t.Base<Unit>(); }
RANKFIRE_COMPONENT(PlayerUnit) { t.Base<UnitInstallable>(); }
RANKFIRE_COMPONENT(EnemyUnit) { t.Base<UnitInstallable>(); }
RANKFIRE_COMPONENT(UnitManualSetup) {
    t.Field("modelTransform", &UnitManualSetup::modelTransform)
        .Field("unitRespawn", &UnitManualSetup::unitRespawn)
        .Field("unitHealth", &UnitManualSetup::unitHealth)
        .Field("unitAudio", &UnitManualSetup::unitAudio)
        .Field("unitDeath", &UnitManualSetup::unitDeath)
        .Field("unitAttack", &UnitManualSetup::unitAttack)
        .Field("unitMovable", &UnitManualSetup::unitMovable)
        .Field("unitAnimator", &UnitManualSetup::unitAnimator)
        .Field("unitDamageable", &UnitManualSetup::unitDamageable);
}

}  // namespace game
