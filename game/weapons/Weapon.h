#pragma once
#include "engine/core/Ref.h"
#include "game/frame/SmartScript.h"
#include "game/weapons/WeaponPreset.h"

namespace game {

struct WeaponSettings {
    engine::Ref<WeaponPreset> weaponPreset;
};

// The root of a weapon: its settings, shared by its parts.
class Weapon : public SmartScript {
public:
    WeaponSettings weaponSettings;
};

}  // namespace game
