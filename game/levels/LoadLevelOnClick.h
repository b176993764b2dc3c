#pragma once
#include <cstdint>

#include "game/ui/ButtonListener.h"

namespace game {

// A button that loads one given level.
class LoadLevelOnClick : public ButtonListener {
public:
    // Set per scene: 1 up to the number of level scenes (others load level 1, with an error log).
    int32_t levelNumber = 0;

    void OnClick() override;
};

}  // namespace game
