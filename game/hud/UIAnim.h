#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/hud/UIEvent.h"

namespace game {

// Button feedback: plays Positive when the QButton on its object is pressed (or hovered) and Negative when it is
// released (or left). The button raises these only while interactive.
class UIAnim : public engine::Component {
public:
    UIEvent eventType = UIEvent::Click;
    float duration = 0.2f;  // seconds of each tween

    // Both event types follow a button.
    static constexpr bool IsButtonRequired = true;

    void OnEnable() override;
    void OnDisable() override;

    virtual void Positive() = 0;
    virtual void Negative() = 0;

protected:
    UIAnim() = default;

private:
    engine::Subscription _positive;
    engine::Subscription _negative;
};

}  // namespace game
