/*
 * Makes a button look pressed by moving its face. Enabling records where the face and the shadow
 * rest and subscribes to the pointer events; a press or a release then goes through Place with one
 * of the two recorded positions, and disabling drops both subscriptions.
 */
#include "game/ui/SpriteButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

void SpriteButton::OnEnable() {
    releasePosition = foreground->anchoredPosition;
    pressPosition = background->anchoredPosition;
    // The text is optional: without one textRect stays null and Place moves the face alone.
    textRect = text ? text->GetComponent<engine::RectTransform>() : nullptr;
    _pressedToken = PointerDown.Subscribe(this, &SpriteButton::SetPressed);
    _releasedToken = PointerUp.Subscribe(this, &SpriteButton::SetReleased);
}

void SpriteButton::OnDisable() {
    PointerDown.Unsubscribe(_pressedToken);
    PointerUp.Unsubscribe(_releasedToken);
    // Back to the value the tokens start with, so a disabled button keeps no stale token.
    _pressedToken = _releasedToken = 0;
}

void SpriteButton::SetPressed() { Place(pressPosition, false); }

void SpriteButton::SetReleased() { Place(releasePosition, true); }

void SpriteButton::Place(engine::Vector2 position, bool showBackground) {
    foreground->anchoredPosition = position;
    // The label takes the same coordinates as the face instead of keeping an offset of its own.
    if (engine::RectTransform* label = textRect.Get()) label->anchoredPosition = position;
    background->GetSceneObject().SetActive(showBackground);
}

RANKFIRE_COMPONENT(SpriteButton) {
    t.Base<QButton>()
        .Field("foreground", &SpriteButton::foreground)
        .Field("background", &SpriteButton::background)
        .Field("text", &SpriteButton::text)
        .Field("releasePosition", &SpriteButton::releasePosition)
        .Field("pressPosition", &SpriteButton::pressPosition)
        .Field("textRect", &SpriteButton::textRect);
}

}  // namespace game
