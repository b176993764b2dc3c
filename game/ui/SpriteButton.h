#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/QButton.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

namespace game {

// A button drawn as a face over its shadow: while pressed the face (and its text) sinks onto the shadow's place
// and the shadow hides.
class SpriteButton : public QButton {
public:
    engine::Ref<engine::RectTransform> foreground;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::TextLabel> text;  // may be absent
    // The face's and the shadow's anchored positions, recorded when enabled.
    engine::Vector2 releasePosition;
    engine::Vector2 pressPosition;
    // The text's rect, taken when enabled.
    engine::Ref<engine::RectTransform> textRect;

    void OnEnable() override;
    void OnDisable() override;

    void SetPressed();
    void SetReleased();

private:
    // Moves the face and the text to `position` and shows or hides the shadow.
    void Place(engine::Vector2 position, bool showBackground);

    engine::EventToken _pressedToken = 0;
    engine::EventToken _releasedToken = 0;
};

}  // namespace game
