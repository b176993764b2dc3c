/*
 * Ties the text keys of the enemy tuning asset to the members that the behaviours and states read
 * through Require. The nested animator factors are described as a record of their own, which the
 * asset then includes as a single field.
 */
#include "game/ai/GeneralAISettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

RANKFIRE_RECORD(GeneralAISettings::Animator) {
    t.Field("wanderAnimatorMovementFactor", &GeneralAISettings::Animator::wanderAnimatorMovementFactor)
        .Field("huntAnimatorMovementFactor", &GeneralAISettings::Animator::huntAnimatorMovementFactor);
}

// The keys are plain strings, separate from the member names: renaming a member does not rename
// its key, and a new tuning value needs a Field entry here as well as its member.
RANKFIRE_ASSET(GeneralAISettings) {
    t.Field("isAIEnabled", &GeneralAISettings::isAIEnabled)
        .Field("fsmDebugEnabled", &GeneralAISettings::fsmDebugEnabled)
        .Field("debugCanvasPrefab", &GeneralAISettings::debugCanvasPrefab)
        .Field("animator", &GeneralAISettings::animator)
        .Field("onTouchWallHuntDisabilityDuration", &GeneralAISettings::onTouchWallHuntDisabilityDuration)
        .Field("damageAgroDuration", &GeneralAISettings::damageAgroDuration)
        .Field("enemyVisionRange", &GeneralAISettings::enemyVisionRange)
        .Field("angleVisionDifference", &GeneralAISettings::angleVisionDifference)
        .Field("wanderSpeed", &GeneralAISettings::wanderSpeed)
        .Field("wanderAngularSpeed", &GeneralAISettings::wanderAngularSpeed)
        .Field("enemyWanderDestinationDuration", &GeneralAISettings::enemyWanderDestinationDuration)
        .Field("huntSpeed", &GeneralAISettings::huntSpeed)
        .Field("huntLookAtSpeed", &GeneralAISettings::huntLookAtSpeed)
        .Field("stuckSpeed", &GeneralAISettings::stuckSpeed);
}

}  // namespace game
