// The settings assets' designer-set fields, as content files name them.
#include "engine/content/TypeRegistry.h"
#include "game/frame/CoreSettings.h"
#include "game/frame/GameplaySettings.h"
#include "game/frame/UISettings.h"

namespace game {

// Each string is the key that content uses and each member pointer is where its value goes. The
// compiler checks the member but not the string, so a member can be renamed freely while its key
// must keep matching the stored assets.
RANKFIRE_ASSET(CoreSettings) {
    // Among these, lazyRuntimeCreationEnabled decides whether LazySugar::FindLazy may create a
    // component that the scene lacks.
    t.Field("levelScenePrefix", &CoreSettings::levelScenePrefix)
        .Field("veryFirstNextLevelLoadDelay", &CoreSettings::veryFirstNextLevelLoadDelay)
        .Field("loadNextSceneDelayForClaimButton", &CoreSettings::loadNextSceneDelayForClaimButton)
        .Field("levelTransitionDuration", &CoreSettings::levelTransitionDuration)
        .Field("clearTweensOnSceneExit", &CoreSettings::clearTweensOnSceneExit)
        .Field("scenesLooped", &CoreSettings::scenesLooped)
        .Field("loopRangeLevel", &CoreSettings::loopRangeLevel)
        .Field("lazyRuntimeCreationEnabled", &CoreSettings::lazyRuntimeCreationEnabled)
        .Field("raycastDebugPauseEnabled", &CoreSettings::raycastDebugPauseEnabled)
        .Field("flyingUISettings", &CoreSettings::flyingUISettings)
        .Field("safeZoneOffset", &CoreSettings::safeZoneOffset);
}

// A new designer-set member needs its own entry here as well as its declaration in the class.
RANKFIRE_ASSET(GameplaySettings) {
    // The keys repeat the members' exact spelling, "continious" included; correcting one only here
    // would part it from assets stored under the old key.
    t.Field("unitsLayer", &GameplaySettings::unitsLayer)
        .Field("continiousAttackHapticDelayBetween", &GameplaySettings::continiousAttackHapticDelayBetween)
        .Field("enemyCountPerLevel", &GameplaySettings::enemyCountPerLevel)
        .Field("skins", &GameplaySettings::skins)
        .Field("disableBuySkinAlpha", &GameplaySettings::disableBuySkinAlpha)
        .Field("maxCameraDistanceForZeroFog", &GameplaySettings::maxCameraDistanceForZeroFog)
        .Field("filledLocationIndicatorColor", &GameplaySettings::filledLocationIndicatorColor)
        .Field("levelsCountToSwitchLocation", &GameplaySettings::levelsCountToSwitchLocation)
        .Field("currentLevelIndicatorScale", &GameplaySettings::currentLevelIndicatorScale)
        .Field("locationIcons", &GameplaySettings::locationIcons);
}

// Both delays start at 1 second in the class, unlike the zeros of the gameplay settings.
RANKFIRE_ASSET(UISettings) {
    t.Field("winWindowOpenDelay", &UISettings::winWindowOpenDelay)
        .Field("loseWindowOpenDelay", &UISettings::loseWindowOpenDelay);
}

}  // namespace game
