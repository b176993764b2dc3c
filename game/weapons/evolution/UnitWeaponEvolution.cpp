#include "game/weapons/evolution/UnitWeaponEvolution.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "game/frame/Refs.h"
#include "game/pools/TarnPool.h"

namespace game {

WeaponPrefabContainer& UnitWeaponEvolution::GetWeaponPrefabContainer() {
    if (!_weaponPrefabContainer) _weaponPrefabContainer = Refs::Get<WeaponPrefabContainer>();
    return *_weaponPrefabContainer;
}

void UnitWeaponEvolution::EvolveWeapon(WeaponContainer& weaponContainer) {
    Weapon* current = weaponContainer.GetWeapon();
    // A shot still under way when the weapon was put away may kill: there is nothing left to evolve.
    if (current == nullptr && weaponContainer.WeaponWasPutAway()) return;
    if (current == nullptr) throw engine::Failure("a kill was credited to " + weaponContainer.GetName() + ", which holds no weapon");
    const int rank = static_cast<int>(current->Preset().weaponType);
    if (static_cast<int>(GetWeaponPrefabContainer().prefabsOnCurrentTypes.size()) == rank + 1) return;
    Weapon* next = nullptr;
    if (TryGetNewWeapon(rank, next)) weaponContainer.SetWeapon(*next);
}

bool UnitWeaponEvolution::TryGetNewWeapon(int currentWeaponId, Weapon*& weapon) {
    weapon = nullptr;
    const auto& ranks = GetWeaponPrefabContainer().prefabsOnCurrentTypes;
    for (int r = currentWeaponId + 1; r < static_cast<int>(ranks.size()); ++r) {
        const auto& entry = ranks[static_cast<std::size_t>(r)];
        // A rank left out passes; one present with no templates is an error of GetRandom.
        if (!entry) continue;
        const engine::content::TemplateRef& drawn = entry->GetRandom();
        if (!drawn) continue;
        engine::SceneObject& spawned = TarnPool::Spawn(drawn.RequirePrototype("weapon"), engine::Vector3::zero());
        weapon = spawned.GetComponent<Weapon>();
        return weapon != nullptr;
    }
    return false;
}

RANKFIRE_COMPONENT(UnitWeaponEvolution) {}

}  // namespace game
