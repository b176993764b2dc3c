#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UiValueContainer.h"

namespace game {

// The number that pops over a unit on every hit; a pooled copy of one template.
class HitMessage : public engine::Component {
public:
    // The text shown, which the message's fade works on.
    engine::Ref<engine::TextLabel> MessageText;
    // Writes the damage into that text.
    engine::Ref<UiValueContainer> ValueContainer;

    // Stops its animations and brings it back to full size and opacity, so that its next spawn starts whole.
    void ResetForReuse();
};

}  // namespace game
