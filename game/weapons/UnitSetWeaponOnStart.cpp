/*
 * Equips a unit with its first weapon. The first enable starts a task that waits one frame, then
 * SetWeapon spawns the template from the pool and hands its Weapon to the container.
 */
#include "game/weapons/UnitSetWeaponOnStart.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "game/pools/TarnPool.h"

namespace game {

void UnitSetWeaponOnStart::OnFirstEnable() { engine::TaskScheduler::Run(SetWeaponNextFrame()); }

engine::Task UnitSetWeaponOnStart::SetWeaponNextFrame() {
    // The unit may be destroyed during the wait, so the task holds a reference it can test before
    // touching any member.
    const engine::Ref<UnitSetWeaponOnStart> self(this);
    co_await engine::NextFrame{};
    if (self) SetWeapon();
}

void UnitSetWeaponOnStart::SetWeapon() {
    engine::SceneObject& spawned = TarnPool::Spawn(weaponPrefab.RequirePrototype("first weapon"), engine::Vector3::zero());
    Weapon* weapon = spawned.GetComponent<Weapon>();
    // A wrong template stops here with its name in the message, before the container is touched.
    if (weapon == nullptr)
        throw engine::Failure("the first weapon template \"" + weaponPrefab.name + "\" has no Weapon on its root");
    weaponContainer->SetWeapon(*weapon);
}

RANKFIRE_COMPONENT(UnitSetWeaponOnStart) {
    t.Field("weaponContainer", &UnitSetWeaponOnStart::weaponContainer)
        .Field("weaponPrefab", &UnitSetWeaponOnStart::weaponPrefab);
}

}  // namespace game
