#pragma once
#include <cstdint>

#include "platform/RecordingHaptics.h"

struct _SDL_GameController;

namespace platform {

// Haptics on the desktop: a connected game controller rumbles; with none, the calls are recorded as headless.
// Controllers plugged in or out while the game runs are picked up at the next vibration.
class ControllerRumbleHaptics final : public RecordingHaptics {
public:
    ControllerRumbleHaptics();
    ~ControllerRumbleHaptics() override;
    ControllerRumbleHaptics(const ControllerRumbleHaptics&) = delete;
    ControllerRumbleHaptics& operator=(const ControllerRumbleHaptics&) = delete;

    // Both motors at the amplitude's share of their full strength.
    static uint16_t MotorStrength(int32_t amplitude);
    bool HasController();

protected:
    void Play(HapticPattern pattern, std::optional<HapticPreset> preset) override;

private:
    bool _subsystem = false;  // SDL's controller support started; false where SDL cannot start it
    _SDL_GameController* _controller = nullptr;
};

}  // namespace platform
