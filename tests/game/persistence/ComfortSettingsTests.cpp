/*
 * Checks the comfort settings as a plain value that is written to and read from the settings
 * store. Store turns volumes into whole hundredths and switches into 0 or 1, and Stored turns them
 * back, replacing an unusable number with the default and logging an error. The tests go both
 * ways: values through Store and back, and raw numbers put straight into the store. Muting and the
 * text lines are checked on the value itself, with one trip through the store to show that the
 * volume before a mute survives.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/ComfortSettings.h"
#include "game/persistence/PersistenceTestSupport.h"

namespace {

using game::ComfortSettings;

class ComfortSettingsTest : public gametest::StoreTest {
protected:
    // Captures the logged errors, so tests can compare their exact wording or show that a normal
    // round trip logs none.
    engine::CapturingSink log;
};

// Each setting that Lines prints differs here from its default, so one that was not stored or not
// read back would break the comparison. The volumes are whole hundredths and survive the rounding
// in the store.
ComfortSettings Changed() {
    ComfortSettings s;
    s.masterVolume = 0.37f;
    s.musicVolume = 0.0f;
    s.effectsVolume = 0.8f;
    s.unmutedMasterVolume = 0.5f;
    s.cameraShake = false;
    s.vibration = false;
    s.leftHandedJoystick = true;
    s.frameRateCap = 30;
    return s;
}

TEST_F(ComfortSettingsTest, EachSettingIsStoredAndReadBackAndDefaultsBeforeAnyChoice) {
    EXPECT_EQ(ComfortSettings::Stored(), ComfortSettings{});
    const ComfortSettings chosen = Changed();
    chosen.Store();
    EXPECT_EQ(ComfortSettings::Stored(), chosen);
    // 0.37 is kept as the integer 37, off as 0 and on as 1.
    EXPECT_EQ(settings.GetInt(ComfortSettings::kMasterVolumeKey), 37);
    EXPECT_EQ(settings.GetInt(ComfortSettings::kCameraShakeKey), 0);
    EXPECT_EQ(settings.GetInt(ComfortSettings::kLeftHandedJoystickKey), 1);
    EXPECT_EQ(settings.GetInt("FrameRateCap"), 30);

    ComfortSettings uncapped = chosen;
    // Having no cap is stored as a missing key and not as a special number, so Store has to delete
    // the 30 written before; otherwise the old cap would come back.
    uncapped.frameRateCap.reset();
    uncapped.Store();
    EXPECT_FALSE(settings.HasKey("FrameRateCap"));
    EXPECT_EQ(ComfortSettings::Stored(), uncapped);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ComfortSettingsTest, VolumesAreKeptWithinZeroToOneToTheHundredth) {
    struct Case {
        float volume;
        int32_t stored;
    };
    // 0.996 becomes 100 and not 99, so the value is rounded, not cut off. Finite values outside
    // the range go to the nearer end, while NaN and infinity both become 0.
    for (const Case c : {Case{0.333f, 33}, {0.996f, 100}, {1.7f, 100}, {-0.2f, 0},
                         {std::numeric_limits<float>::quiet_NaN(), 0},
                         {std::numeric_limits<float>::infinity(), 0}}) {
        ComfortSettings s;
        s.effectsVolume = c.volume;
        s.Store();
        EXPECT_EQ(settings.GetInt(ComfortSettings::kEffectsVolumeKey), c.stored) << c.volume;
        EXPECT_FLOAT_EQ(ComfortSettings::Stored().effectsVolume, c.stored / 100.0f) << c.volume;
    }
}

TEST_F(ComfortSettingsTest, AStoredValueOutOfItsRangeIsNamedReadAsTheDefaultAndLeftInTheStore) {
    // Written past Store, which would have brought the volume into range. Each number breaks its
    // own range: 150 is above 100, 7 and -1 are no switch values.
    settings.SetInt(ComfortSettings::kMasterVolumeKey, 150);
    settings.SetInt(ComfortSettings::kVibrationKey, 7);
    settings.SetInt(ComfortSettings::kLeftHandedJoystickKey, -1);
    const ComfortSettings read = ComfortSettings::Stored();
    EXPECT_EQ(read.masterVolume, 1.0f);
    EXPECT_TRUE(read.vibration);
    EXPECT_FALSE(read.leftHandedJoystick);
    // The whole list is compared, so one error per bad key is expected, in this order, and none
    // for the keys that are absent.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "stored settings: \"MasterVolume\" is 150, not 0 .. 100; read as 100",
                                "stored settings: \"Vibration\" is 7, not 0 .. 1; read as 1",
                                "stored settings: \"LeftHandedJoystick\" is -1, not 0 .. 1; read as 0",
                            }));
    EXPECT_EQ(settings.GetInt(ComfortSettings::kMasterVolumeKey), 150);
}

TEST_F(ComfortSettingsTest, MuteGoesToZeroAndBackToTheVolumeBefore) {
    ComfortSettings s;
    s.masterVolume = 0.6f;
    s.ToggleMute();
    EXPECT_EQ(s.masterVolume, 0.0f);
    s.Store();
    // Read back while muted: the master volume is 0 by now, so the 0.6 must come from the
    // separately stored unmuted volume.
    ComfortSettings relaunched = ComfortSettings::Stored();
    relaunched.ToggleMute();
    EXPECT_FLOAT_EQ(relaunched.masterVolume, 0.6f) << "the volume before muting is kept across launches";

    ComfortSettings silent;
    silent.masterVolume = 0.0f;
    // With 0 remembered as well there is nothing to go back to, and ToggleMute falls back to full
    // volume.
    silent.unmutedMasterVolume = 0.0f;
    silent.ToggleMute();
    EXPECT_EQ(silent.masterVolume, 1.0f) << "unmuting never leaves the game silent";
}

TEST_F(ComfortSettingsTest, LinesNameEachSettingAndItsValue) {
    // Volumes are printed with two decimals and the order is fixed. The unmuted volume of 0.5 set
    // by Changed has no line of its own.
    EXPECT_EQ(Changed().Lines(), (std::vector<std::string>{"MasterVolume 0.37", "MusicVolume 0.00",
                                                           "EffectsVolume 0.80", "CameraShake off", "Vibration off",
                                                           "FrameRateCap 30", "LeftHandedJoystick on"}));
    EXPECT_EQ(ComfortSettings{}.Lines(),
              (std::vector<std::string>{"MasterVolume 1.00", "MusicVolume 1.00", "EffectsVolume 1.00",
                                        "CameraShake on", "Vibration on", "FrameRateCap none",
                                        "LeftHandedJoystick off"}));
}

}  // namespace
