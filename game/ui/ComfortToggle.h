#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/ButtonListener.h"

namespace game {

enum class ComfortSwitch { CameraShake, Vibration, FrameRateCap, LeftHandedJoystick };

// A settings-window button that flips one of the player's comfort switches (the frame-rate cap between 30 and
// 60), stores it and puts it in force at once; its label reads "`title`: on", "off", "30" or "60", as the setting
// stands in force.
class ComfortToggle : public ButtonListener {
public:
    ComfortSwitch setting = ComfortSwitch::CameraShake;
    std::string title;
    engine::Ref<engine::TextLabel> _label;

    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;

    // The label's text for the setting as it is in force.
    std::string Text() const;

private:
    void Show();

    engine::EventToken _changed = 0;
};

}  // namespace game
