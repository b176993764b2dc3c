#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UiValueContainer.h"

namespace game {

// A value display writing to a plain UI text of a canvas.
class UiValueContainerText : public UiValueContainer {
public:
    engine::Ref<engine::TextLabel> textUi;

protected:
    engine::TextLabel& Text() const override { return *textUi; }
};

}  // namespace game
