#pragma once
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/frame/MonoInstallable.h"
#include "game/weapons/WeaponContainer.h"

namespace game {

// Gives the unit its first weapon a frame after it first appears.
class UnitSetWeaponOnStart : public MonoInstallable {
public:
    engine::Ref<WeaponContainer> weaponContainer;
    engine::content::TemplateRef weaponPrefab;  // a template with a Weapon on its root

    // A fresh copy of the first weapon from the pool, handed to the container.
    void SetWeapon();

protected:
    void OnFirstEnable() override;

private:
    engine::Task SetWeaponNextFrame();
};

}  // namespace game
