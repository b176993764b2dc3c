#pragma once
#include "game/ui/ButtonListener.h"

namespace game {

// A plain next-level button, outside the finish windows' click rules.
class GoNextLevelSimple : public ButtonListener {
public:
    void OnClick() override;
};

}  // namespace game
