/*
 * Shows the level's reward as text, through a trackable copy, because LevelReward offers it only
 * as a computed number.
 */
#include "game/economy/LevelRewardLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/LevelReward.h"
#include "game/persistence/QMath.h"

namespace game {

TrackableRef<float> LevelRewardLabel::FindTrackable() {
    LevelReward* reward = engine::World::Current().FindObjectOfType<LevelReward>();
    if (reward == nullptr) return {};
    // This may be the first read of the reward, which then fixes the amount the claim pays.
    _reward.SetValue(reward->Reward());
    return {*this, _reward};
}

// A prefix of "+" and a value of 96.6 give "+97".
std::string LevelRewardLabel::FloatToText(float value) { return _preText + std::to_string(QMath::Round(value)); }

RANKFIRE_COMPONENT(LevelRewardLabel) {
    t.Base<TrackableValueUI<float>>().Field("_preText", &LevelRewardLabel::_preText);
}

}  // namespace game
