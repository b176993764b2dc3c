#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UiValueContainer.h"

namespace game {

// A value display writing to a styled text label of a canvas.
class UiValueContainerLabel : public UiValueContainer {
public:
    engine::Ref<engine::TextLabel> textUi;

protected:
    engine::TextLabel& Text() const override { return *textUi; }
};

}  // namespace game
