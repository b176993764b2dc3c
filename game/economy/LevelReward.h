#pragma once
#include "engine/core/Component.h"
#include "game/persistence/TrackableValue.h"

namespace game {

// The money a level pays when it is won: one per level scene, found by type.
class LevelReward : public engine::Component {
public:
    // The level's base reward.
    float _reward = 0.0f;
    // Nothing in the game changes it yet; the multiplier label shows it.
    TrackableValue<float> multiplier{1.0f};

    // _reward x multiplier + 10 per passed level + a random 3..10, fixed from the first read that gives more
    // than 0 on, whatever the multiplier or the passed levels do afterwards.
    float Reward();

private:
    float _cachedReward = 0.0f;
};

}  // namespace game
