/*
 * Ties the label to the multiplier of the scene's LevelReward and formats it, so the starting 1.0
 * reads x1 and 1.5 reads x1.5.
 */
#include "game/economy/LevelMultiplierLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "game/economy/LevelReward.h"

namespace game {

TrackableRef<float> LevelMultiplierLabel::FindTrackable() {
    LevelReward* reward = engine::World::Current().FindObjectOfType<LevelReward>();
    // A scene without a LevelReward yields an empty reference, not an error.
    if (reward == nullptr) return {};
    return {*reward, reward->multiplier};
}

std::string LevelMultiplierLabel::ValueToText(float value) { return engine::Format("x{0}", value); }

RANKFIRE_COMPONENT(LevelMultiplierLabel) { t.Base<TrackableValueUI<float>>(); }

}  // namespace game
