#pragma once
#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/evolution/WeaponPrefabContainer.h"

namespace game {

// Hands a unit a weapon of the next rank that has templates.
class UnitWeaponEvolution final : public Singleton<UnitWeaponEvolution> {
public:
    // Nothing happens at the last rank of the list.
    void EvolveWeapon(WeaponContainer& weaponContainer);
    // Spawns a random template of the first rank above currentWeaponId that has one.
    bool TryGetNewWeapon(int currentWeaponId, Weapon*& weapon);
    // Looked up in the registry on first use and kept; fails with the registry's "T" without one.
    WeaponPrefabContainer& GetWeaponPrefabContainer();

private:
    engine::Ref<WeaponPrefabContainer> _weaponPrefabContainer;
};

}  // namespace game
