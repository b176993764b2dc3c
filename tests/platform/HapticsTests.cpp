/*
 * Exercises a haptics double that keeps a list of accepted vibrations, first on its own and then
 * through the global service slot. Each Call pairs the pattern that was played with the preset
 * that asked for it, or with nullopt for a direct vibration, so whole call lists can be compared.
 * Refused values must throw before anything is recorded or a preset is changed. The slot holds a
 * plain pointer, so the test that installs a local object also takes it out again.
 */
#include <gtest/gtest.h>

#include "engine/core/Failure.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"

namespace {

using platform::HapticPattern;
using platform::HapticPreset;
using platform::RecordingHaptics;
using Call = RecordingHaptics::Call;

TEST(HapticsRecording, KeepsDirectVibrationsAndPresetsInOrderWithThePatternPlayed) {
    RecordingHaptics haptics;
    // Read from the object instead of written as numbers, so the test holds whatever the built-in
    // heavy pattern is.
    const HapticPattern heavy = haptics.Preset(HapticPreset::Heavy);
    haptics.Vibrate(30, 100);
    haptics.PlayPreset(HapticPreset::Heavy);
    haptics.SetPreset(HapticPreset::Light, {15, 60});
    haptics.PlayPreset(HapticPreset::Light);

    EXPECT_EQ(
        haptics.Calls(),
        (std::vector<Call>{{{30, 100}, std::nullopt}, {heavy, HapticPreset::Heavy}, {{15, 60}, HapticPreset::Light}}));
    EXPECT_EQ(haptics.Preset(HapticPreset::Light), (HapticPattern{15, 60}));
}

TEST(HapticsRecording, PresetsGrowStrongerFromLightToHeavy) {
    RecordingHaptics haptics;
    const HapticPattern light = haptics.Preset(HapticPreset::Light);
    const HapticPattern medium = haptics.Preset(HapticPreset::Medium);
    const HapticPattern heavy = haptics.Preset(HapticPreset::Heavy);
    EXPECT_LT(light.amplitude, medium.amplitude);
    EXPECT_LT(medium.amplitude, heavy.amplitude);
    EXPECT_LE(light.durationMs, medium.durationMs);
    EXPECT_LE(medium.durationMs, heavy.durationMs);
}

TEST(HapticsRecording, OutOfRangeValuesAreRefusedAndNothingPlaysOrChanges) {
    struct Case {
        HapticPattern pattern;
        std::string param;
    };
    // Each row breaks one field and leaves the other valid, so the reported parameter name is
    // unambiguous. Amplitude is tried on both sides of its range, at 0 and 256.
    const std::vector<Case> cases = {
        {{0, 100}, "durationMs"}, {{-5, 100}, "durationMs"}, {{30, 0}, "amplitude"}, {{30, 256}, "amplitude"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.pattern.durationMs) + " ms, amplitude " +
                     ::testing::PrintToString(c.pattern.amplitude));
        RecordingHaptics haptics;
        const HapticPattern before = haptics.Preset(HapticPreset::Medium);
        try {
            haptics.Vibrate(c.pattern.durationMs, c.pattern.amplitude);
            ADD_FAILURE() << "Vibrate accepted it";
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
        try {
            haptics.SetPreset(HapticPreset::Medium, c.pattern);
            ADD_FAILURE() << "SetPreset accepted it";
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
        EXPECT_TRUE(haptics.Calls().empty());
        EXPECT_EQ(haptics.Preset(HapticPreset::Medium), before);
    }
}

TEST(HapticsServices, ReachedOnceInstalledAndAFailureBefore) {
    RecordingHaptics haptics;
    EXPECT_THROW(platform::Services::Haptics(), engine::NullReferenceError);
    platform::Services::InstallHaptics(&haptics);
    platform::Services::Haptics().PlayPreset(HapticPreset::Medium);
    // The slot is emptied before the ASSERT below, which may leave the test early. Otherwise it
    // would keep a pointer to a destroyed local.
    platform::Services::InstallHaptics(nullptr);
    ASSERT_EQ(haptics.Calls().size(), 1u);
    EXPECT_EQ(haptics.Calls()[0].preset, HapticPreset::Medium);
    EXPECT_THROW(platform::Services::Haptics(), engine::NullReferenceError);
}

}  // namespace
