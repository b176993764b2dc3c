/*
 * Picks a template from one rank's list, at random or the first, and registers the fields of the
 * rank record and of the asset holding the ranks.
 */
#include "game/weapons/evolution/WeaponPrefabContainer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Random.h"

namespace game {

const engine::content::TemplateRef& WeaponPrefabsOnCurrentType::GetRandom() const {
    if (weapons.empty()) throw engine::ArgumentOutOfRange("weapons", "a rank of the weapon list has no templates");
    // The size is passed as the upper bound, which relies on Range leaving it out: three templates
    // give indices 0 to 2.
    return weapons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(weapons.size())))];
}

const engine::content::TemplateRef& WeaponPrefabsOnCurrentType::GetFirst() const {
    if (weapons.empty()) throw engine::ArgumentOutOfRange("weapons", "a rank of the weapon list has no templates");
    return weapons.front();
}

RANKFIRE_RECORD(WeaponPrefabsOnCurrentType) {
    t.Field("weaponType", &WeaponPrefabsOnCurrentType::weaponType).Field("weapons", &WeaponPrefabsOnCurrentType::weapons);
}
RANKFIRE_ASSET(WeaponPrefabContainer) {
    t.Field("prefabsOnCurrentTypes", &WeaponPrefabContainer::prefabsOnCurrentTypes);
}

}  // namespace game
