// The desktop's haptics: a controller's rumble, or the record of the calls when no controller is connected.
#include <gtest/gtest.h>

#include "platform/ControllerRumbleHaptics.h"

namespace {

using platform::ControllerRumbleHaptics;
using platform::HapticPreset;
using Call = platform::RecordingHaptics::Call;

// Each expected strength is the amplitude times 257, which takes 255 exactly to 65535, the top of
// a uint16_t; 128 gives 32896.
TEST(ControllerRumbleHaptics, AmplitudesSpanTheMotorsFromFaintToFullStrength) {
    struct Case {
        int32_t amplitude;
        uint16_t strength;
    };
    for (const Case c : {Case{1, 257}, Case{128, 32896}, Case{255, 65535}})
        EXPECT_EQ(ControllerRumbleHaptics::MotorStrength(c.amplitude), c.strength) << c.amplitude;
}

TEST(ControllerRumbleHaptics, WithoutAControllerEveryCallIsRecordedAsHeadless) {
    ControllerRumbleHaptics haptics;
    if (haptics.HasController()) GTEST_SKIP() << "a game controller is connected to this machine";
    haptics.SetPreset(HapticPreset::Medium, {45, 150});
    haptics.Vibrate(30, 100);
    haptics.PlayPreset(HapticPreset::Medium);
    // Three calls leave two records: SetPreset only stores {45, 150}, which PlayPreset then
    // records along with the preset's name, while a plain Vibrate carries no preset.
    EXPECT_EQ(haptics.Calls(), (std::vector<Call>{{{30, 100}, std::nullopt}, {{45, 150}, HapticPreset::Medium}}));
}

}  // namespace
