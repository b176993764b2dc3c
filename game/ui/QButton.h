#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerHandler.h"

namespace game {

// The UI button: re-raises the pointer's events on its object while interactive, and dims its graphics while not.
// The click fires on release over the button, or on press once SetPointerDownAsClick is set. A button that is
// not interactive raises nothing at all.
class QButton : public engine::Component, public engine::IPointerHandler {
public:
    engine::Event<> Clicked;
    // Alpha of the button's graphics while not interactive, 0..1.
    float _disabledAlpha = 0.7f;
    // Fire Clicked on press instead of on click.
    bool _clickIsPointerDown = false;
    engine::Event<> PointerDown;
    engine::Event<> PointerUp;
    engine::Event<> MouseEnter;
    engine::Event<> MouseExit;
    bool _isInteractive = true;

    bool IsInteractive() const { return _isInteractive; }
    // A change fades the graphics of the button's object and its active descendants at once: to alpha 1 when
    // interactive, to _disabledAlpha when not. Setting the value it has changes nothing.
    void SetIsInteractive(bool interactive);
    void SetPointerDownAsClick() { _clickIsPointerDown = true; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
};

}  // namespace game
