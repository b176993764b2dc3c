#pragma once
#include <cstdint>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/camera/ShakeProfile.h"
#include "game/weapons/WeaponType.h"

namespace game {

// The shared numbers of one weapon.
class WeaponPreset : public engine::Asset {
public:
    WeaponType weaponType = WeaponType::Melee;
    WeaponStateType weaponStateType = WeaponStateType::Melee;
    engine::content::TemplateRef modelPrefab;        // shown in the new-weapon demonstration
    engine::content::TemplateRef triggerZonePrefab;  // the aiming zone with its scanners; may be empty
    float modelToShowScale = 1.0f;
    int32_t damage = 0;                   // per hit
    float delayUntilPerformAttack = 0.0f;  // wind-up, seconds, >= 0
    float delayUntilEndAttack = 0.0f;      // recovery after an attack that took effect, seconds, >= 0
    float cameraDistance = 4.0f;
    float cameraOffsetY = 3.0f;
    engine::Ref<ShakeProfile> shakeProfile;  // the camera shake of its attacks and impacts; may be empty
    int32_t hapticPower = 0;     // vibration amplitude when the player's unit damages a unit
    int32_t hapticDuration = 0;  // milliseconds; nothing vibrates unless both are at least 1
    float recommendedShotDistance = 0.0f;  // where an armed enemy stops to shoot
};

}  // namespace game
