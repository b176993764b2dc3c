#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/frame/SingletonData.h"
#include "engine/ui/Sprite.h"
#include "game/skins/SkinType.h"

namespace game {

// Gameplay values; a new asset carries zeros, the values in force come from the stored asset.
class GameplaySettings : public SingletonData<GameplaySettings> {
public:
    uint32_t unitsLayer = 0;                          // layer mask of the units
    float continiousAttackHapticDelayBetween = 0.0f;  // seconds
    std::vector<engine::Vector2> enemyCountPerLevel;
    std::vector<engine::Ref<SkinType>> skins;         // every skin the installer can put on, in the shop's order
    float disableBuySkinAlpha = 0.0f;                 // 0..1, the buy button while money is short
    float maxCameraDistanceForZeroFog = 0.0f;         // units
    engine::Color filledLocationIndicatorColor{1.0f, 1.0f, 1.0f, 1.0f};
    int levelsCountToSwitchLocation = 0;
    float currentLevelIndicatorScale = 0.0f;
    std::vector<engine::Ref<engine::Sprite>> locationIcons;  // the start screen's icon for locations 1, 2 and 3
};

}  // namespace game
