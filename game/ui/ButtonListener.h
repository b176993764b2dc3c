#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/ui/QButton.h"

namespace game {

// Base of the components that act on the click of the QButton on their own object. Kinds that override
// OnEnable or OnDisable call these first.
class ButtonListener : public engine::Component {
public:
    // The button on the same object, taken when enabled.
    QButton* Button() const { return _button.Get(); }

    // Takes the button and subscribes OnClick to its Clicked; an object without a QButton is a configuration
    // error (a NullReferenceError naming the object).
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnClick() = 0;

private:
    engine::Ref<QButton> _button;
    engine::Subscription _clicked;
};

}  // namespace game
