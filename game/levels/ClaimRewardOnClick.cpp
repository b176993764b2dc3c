#include "game/levels/ClaimRewardOnClick.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void ClaimRewardOnClick::OnClick() { _isClaimed = true; }

// Its designer-set fields arrive with the reward.
RANKFIRE_COMPONENT(ClaimRewardOnClick) { t.Base<ButtonListener>(); }

}  // namespace game
