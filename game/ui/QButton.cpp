/*
 * Passes pointer events on to the button's own events while it is interactive, and sets the alpha
 * of its graphics when that state changes. Clicked has two sources, the press and the finished
 * click, and _clickIsPointerDown picks one of them.
 */
#include "game/ui/QButton.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void QButton::SetIsInteractive(bool interactive) {
    if (interactive == _isInteractive) return;
    const float alpha = interactive ? 1.0f : _disabledAlpha;
    // The button's own graphics even while its object is off, so that it shows right when switched on.
    std::vector<engine::Graphic*> graphics;
    GetSceneObject().GetComponents(graphics);
    for (std::size_t i = 0; i < GetSceneObject().ChildCount(); ++i)
        GetSceneObject().GetChild(i).GetComponentsInChildren(graphics);
    // The alpha is set outright, not multiplied: a graphic that stood at 0.5 is at 1 once the
    // button is interactive again.
    for (engine::Graphic* graphic : graphics) graphic->SetAlpha(alpha);
    _isInteractive = interactive;
}

void QButton::OnPointerDown(const engine::PointerEvent&) {
    if (!_isInteractive) return;
    PointerDown.Invoke();
    // Listeners of PointerDown run before those of Clicked on the same press.
    if (_clickIsPointerDown) Clicked.Invoke();
}

void QButton::OnPointerUp(const engine::PointerEvent&) {
    if (_isInteractive) PointerUp.Invoke();
}

void QButton::OnPointerClick(const engine::PointerEvent&) {
    // With click on press the event was already raised in OnPointerDown, so it is held back here
    // to avoid a second Clicked.
    if (_isInteractive && !_clickIsPointerDown) Clicked.Invoke();
}

void QButton::OnPointerEnter(const engine::PointerEvent&) {
    if (_isInteractive) MouseEnter.Invoke();
}

void QButton::OnPointerExit(const engine::PointerEvent&) {
    if (_isInteractive) MouseExit.Invoke();
}

RANKFIRE_COMPONENT(QButton) {
    t.Field("_disabledAlpha", &QButton::_disabledAlpha)
        .Field("_clickIsPointerDown", &QButton::_clickIsPointerDown)
        .Field("_isInteractive", &QButton::_isInteractive);
}

}  // namespace game
