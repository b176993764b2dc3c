#pragma once
#include "game/ui/ButtonListener.h"

namespace game {

// The finish window's reward claim button. For now it only records that the claim has started, which the
// finish-screen loaders read; adding the reward to the money and the claim's animation come later.
class ClaimRewardOnClick : public ButtonListener {
public:
    // The claim has started.
    bool IsClaimed() const { return _isClaimed; }

    void OnClick() override;

private:
    bool _isClaimed = false;
};

}  // namespace game
