/*
 * Gives an attack slot its unit and its search mask. When a settings asset exists, its units layer
 * replaces the designer's mask, at setup and again at start.
 */
#include "game/units/UnitAttack.h"

#include "engine/content/TypeRegistry.h"
#include "game/facades/SettingsFacade.h"
#include "game/units/Unit.h"

namespace game {

void UnitAttack::Setup(game::Unit& unit) {
    // The mask and the unit are both set before OnSetup, so a derived attack can rely on them in
    // its hook.
    TakeUnitsLayer();
    _unit = &unit;
    OnSetup();
}

void UnitAttack::Start() { TakeUnitsLayer(); }

void UnitAttack::TakeUnitsLayer() {
    // Without a settings asset (bare test worlds) the designer's mask stays.
    if (const GameplaySettings* settings = SettingsFacade::GameData()) searchLayer = settings->unitsLayer;
}

RANKFIRE_ABSTRACT(UnitAttack) {
    t.Field("searchLayer", &UnitAttack::searchLayer).Field("checkForAttackDelay", &UnitAttack::checkForAttackDelay);
}
RANKFIRE_COMPONENT(UnitNoAttack) { t.Base<UnitAttack>(); }

}  // namespace game
