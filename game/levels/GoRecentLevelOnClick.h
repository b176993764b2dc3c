#pragma once
#include "game/ui/ButtonListener.h"

namespace game {

// A continue button: back to the level scene last played.
class GoRecentLevelOnClick : public ButtonListener {
public:
    void OnClick() override;
};

}  // namespace game
