#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UiValueContainer.h"

namespace game {

// A value display writing to a text shown in the world, over an object.
class WorldTextValueContainer : public UiValueContainer {
public:
    engine::Ref<engine::TextLabel> worldText;

protected:
    engine::TextLabel& Text() const override { return *worldText; }
};

}  // namespace game
