#pragma once
#include <optional>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "game/weapons/WeaponType.h"

namespace game {

// The weapon templates of one rank.
struct WeaponPrefabsOnCurrentType {
    WeaponType weaponType = WeaponType::Melee;  // a label for designers; the list position is the rank
    std::vector<engine::content::TemplateRef> weapons;

    // ArgumentOutOfRange "weapons" on an empty list.
    const engine::content::TemplateRef& GetRandom() const;
    const engine::content::TemplateRef& GetFirst() const;
};

// The weapon templates by rank: entry i holds rank i. An entry may be left out (null), and the list may end
// before the last rank; evolution passes over both.
class WeaponPrefabContainer : public engine::Asset {
public:
    std::vector<std::optional<WeaponPrefabsOnCurrentType>> prefabsOnCurrentTypes;
};

}  // namespace game
