#include "game/weapons/UnitSetWeaponOnStart.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/pools/TarnPool.h"

namespace game {

void UnitSetWeaponOnStart::OnFirstEnable() { engine::TaskScheduler::Run(SetWeaponNextFrame()); }

engine::Task UnitSetWeaponOnStart::SetWeaponNextFrame() {
    const engine::Ref<UnitSetWeaponOnStart> self(this);
    co_await engine::NextFrame{};
    if (self) SetWeapon();
}

void UnitSetWeaponOnStart::SetWeapon() {
    const engine::content::Template* source = weaponPrefab.Get();
    if (source == nullptr || source->Prototype() == nullptr)
        throw engine::Failure("the first weapon template \"" + weaponPrefab.name + "\" of " + GetName() + " is missing");
    engine::SceneObject& spawned = TarnPool::Spawn(*source->Prototype(), engine::Vector3::zero());
    Weapon* weapon = spawned.GetComponent<Weapon>();
    if (weapon == nullptr)
        throw engine::Failure("the first weapon template \"" + weaponPrefab.name + "\" has no Weapon on its root");
    weaponContainer->SetWeapon(*weapon);
}

RANKFIRE_COMPONENT(UnitSetWeaponOnStart) {
    t.Field("weaponContainer", &UnitSetWeaponOnStart::weaponContainer)
        .Field("weaponPrefab", &UnitSetWeaponOnStart::weaponPrefab);
}

}  // namespace game
