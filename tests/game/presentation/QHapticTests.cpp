// The game's vibration presets handed to the platform's haptics at start.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/frame/FrameTestSupport.h"
#include "game/presentation/HapticSettings.h"
#include "game/presentation/QHaptic.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"

namespace {

using platform::HapticPattern;
using platform::HapticPreset;

// Checks that starting a QHaptic component hands the stored vibration settings to the platform's
// haptics. The fixture installs a recording implementation and adds a settings asset before the
// component exists. StartOne then creates the component and runs a step, after which the tests
// read the presets back.
class QHapticTest : public gametest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::Services::InstallHaptics(&haptics);
        auto stored = std::make_unique<game::HapticSettings>();
        stored->SetName("HapticSettings");
        // All six values differ, so a swapped amplitude and duration or a mixed-up preset would
        // show.
        stored->lightAmplitude = 11;
        stored->lightDuration = 12;
        stored->mediumAmplitude = 21;
        stored->mediumDuration = 22;
        stored->heavyAmplitude = 31;
        stored->heavyDuration = 32;
        // The asset's ownership moves into Resources, and this pointer lets a test change it
        // before the start.
        settings = &engine::Resources::Add(std::move(stored));
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the service must let go of it before it is
        // destroyed.
        platform::Services::InstallHaptics(nullptr);
        WorldTest::TearDown();
    }
    void StartOne() {
        engine::SceneObject::Create("Haptics").AddComponent<game::QHaptic>();
        Step();
    }

    platform::RecordingHaptics haptics;
    game::HapticSettings* settings = nullptr;
};

TEST_F(QHapticTest, EachAmplitudeAndDurationGoesToItsOwnPreset) {
    StartOne();
    // A pattern holds the duration first and the amplitude second, the reverse of the order in
    // which the settings are filled above.
    EXPECT_EQ(haptics.Preset(HapticPreset::Light), (HapticPattern{12, 11}));
    EXPECT_EQ(haptics.Preset(HapticPreset::Medium), (HapticPattern{22, 21}));
    EXPECT_EQ(haptics.Preset(HapticPreset::Heavy), (HapticPattern{32, 31}));
    haptics.PlayPreset(HapticPreset::Medium);
    EXPECT_EQ(haptics.Calls().back().pattern, (HapticPattern{22, 21}));
}

TEST_F(QHapticTest, AValueOutOfRangeIsReportedByItsPresetAndNoPresetChanges) {
    settings->heavyAmplitude = 300;
    // The presets are read before the start, to compare with afterwards.
    const HapticPattern light = haptics.Preset(HapticPreset::Light);
    const HapticPattern heavy = haptics.Preset(HapticPreset::Heavy);
    engine::CapturingSink log;
    StartOne();
    // Light and medium are in range, so only the heavy preset may be reported.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("HapticSettings, the heavy preset"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("300"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(haptics.Preset(HapticPreset::Light), light) << "all three or none";
    EXPECT_EQ(haptics.Preset(HapticPreset::Heavy), heavy);
}

}  // namespace
