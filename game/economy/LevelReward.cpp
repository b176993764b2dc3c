/*
 * Works out the level's pay once and keeps it, so that its readers agree despite the random part.
 */
#include "game/economy/LevelReward.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/persistence/QMath.h"

namespace game {

float LevelReward::Reward() {
    // 0 stands for not yet computed, so a result of 0 or less is worked out again.
    if (_cachedReward > 0.0f) return _cachedReward;
    const int32_t passedLevels = engine::Required(CommonLazyFacade::Db()).PassedLevels.Value();
    // A base of 50 at multiplier 1, with 4 passed levels and a draw of 7, gives 50 + 40 + 7 = 97.
    _cachedReward = _reward * multiplier.Value() + 10.0f * static_cast<float>(passedLevels) +
                    static_cast<float>(QMath::RandomInt(3, 10));
    return _cachedReward;
}

RANKFIRE_COMPONENT(LevelReward) { t.Field("_reward", &LevelReward::_reward); }

}  // namespace game
