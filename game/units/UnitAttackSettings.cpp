/*
 * Registers the records describing a strike, with the timings nested in the attack settings.
 * DelayUntilNextAttack is computed from the two delays, so it has no field.
 */
#include "game/units/UnitAttackSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_RECORD(AttackTimings) {
    t.Field("delayUntilTryPerformAttack", &AttackTimings::delayUntilTryPerformAttack)
        .Field("delayUntilAttackEnded", &AttackTimings::delayUntilAttackEnded);
}
RANKFIRE_RECORD(UnitAttackSettings) {
    t.Field("overlap", &UnitAttackSettings::overlap).Field("timings", &UnitAttackSettings::timings);
}

}  // namespace game
