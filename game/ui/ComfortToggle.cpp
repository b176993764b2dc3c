/*
 * Flips one comfort setting on a click and keeps the label in step with the settings in force. The
 * click only hands over changed settings; the label is rewritten by Show, which runs on enabling
 * and whenever Changed fires. The subscription lasts from OnEnable to OnDisable.
 */
#include "game/ui/ComfortToggle.h"

#include "engine/content/TypeRegistry.h"
#include "game/persistence/ComfortSettingsInForce.h"

namespace game {

namespace {

// Uncapped, the window paces at the game's own 60.
int32_t ShownFrameRate(const ComfortSettings& s) { return s.frameRateCap.value_or(60); }

}  // namespace

void ComfortToggle::OnEnable() {
    // The base goes first: without a QButton it throws here, before anything is subscribed to
    // Changed.
    ButtonListener::OnEnable();
    _changed = ComfortSettingsInForce::Changed().Subscribe(this, &ComfortToggle::Show);
    // Settings may have changed while this was disabled and not subscribed, so the label is
    // refreshed now.
    Show();
}

void ComfortToggle::OnDisable() {
    ButtonListener::OnDisable();
    ComfortSettingsInForce::Changed().Unsubscribe(_changed);
}

void ComfortToggle::Show() {
    // The label is optional; without one the button still flips its setting.
    if (engine::TextLabel* label = _label.Get()) label->SetText(Text());
}

void ComfortToggle::OnClick() {
    // A copy, so the settings in force stay untouched until Change receives the complete new set.
    ComfortSettings next = ComfortSettingsInForce::Current();
    switch (setting) {
        case ComfortSwitch::CameraShake: next.cameraShake = !next.cameraShake; break;
        case ComfortSwitch::Vibration: next.vibration = !next.vibration; break;
        // No cap counts as 60, so the first click gives 30 and the next 60. Another cap, such as
        // 45, goes to 60.
        case ComfortSwitch::FrameRateCap: next.frameRateCap = ShownFrameRate(next) == 60 ? 30 : 60; break;
        case ComfortSwitch::LeftHandedJoystick: next.leftHandedJoystick = !next.leftHandedJoystick; break;
    }
    ComfortSettingsInForce::Change(next);
}

std::string ComfortToggle::Text() const {
    const ComfortSettings& s = ComfortSettingsInForce::Current();
    auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    switch (setting) {
        case ComfortSwitch::CameraShake: return title + ": " + onOff(s.cameraShake);
        case ComfortSwitch::Vibration: return title + ": " + onOff(s.vibration);
        case ComfortSwitch::FrameRateCap: return title + ": " + std::to_string(ShownFrameRate(s));
        case ComfortSwitch::LeftHandedJoystick: return title + ": " + onOff(s.leftHandedJoystick);
    }
    // Reached only when setting holds none of the four listed values.
    return title;
}

RANKFIRE_ENUM(ComfortSwitch, {{ComfortSwitch::CameraShake, "CameraShake"},
                              {ComfortSwitch::Vibration, "Vibration"},
                              {ComfortSwitch::FrameRateCap, "FrameRateCap"},
                              {ComfortSwitch::LeftHandedJoystick, "LeftHandedJoystick"}});

RANKFIRE_COMPONENT(ComfortToggle) {
    t.Base<ButtonListener>()
        .Field("setting", &ComfortToggle::setting)
        .Field("title", &ComfortToggle::title)
        .Field("_label", &ComfortToggle::_label);
}

}  // namespace game
