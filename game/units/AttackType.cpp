/*
 * Registers the attack kinds, pairing each enumerator with its name; an enumerator added to the
 * header needs an entry here too.
 */
#include "game/units/AttackType.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_ENUM(AttackType, {{AttackType::Other, "Other"},
                           {AttackType::Melee, "Melee"},
                           {AttackType::Projectile, "Projectile"},
                           {AttackType::MeleeProjectile, "MeleeProjectile"}});

}  // namespace game
