// The player's comfort settings honoured at once: what the audio, the camera shake, the haptics and the
// joystick do after a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "game/camera/CameraShaker.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/persistence/ComfortSettingsInForce.h"
#include "game/persistence/PersistenceTestSupport.h"
#include "game/units/UnitTestSupport.h"
#include "platform/RecordingHaptics.h"

namespace {

using game::ComfortSettings;
using game::ComfortSettingsInForce;

// The stores are installed because a change is also saved, and a test can then drop the settings
// in force and load them again as a new launch would.
class ComfortInForceTest : public gametest::HapticsUnitWorldTest {
protected:
    // A source playing a clip of a minute, on `group`.
    const engine::AudioVoice& Voice(engine::AudioGroup group) {
        // A minute outlasts the tests, so the voice is still there when its gain is asked for. The
        // clip is a fixture member because the source is handed its address.
        clip.length = 60.0f;
        engine::AudioSource& source = engine::SceneObject::Create("Speaker").AddComponent<engine::AudioSource>();
        source.volume = 0.5f;
        source.group = group;
        source.PlayOneShot(&clip);
        // The voice just started is the last in the list. The callers keep only its id and look
        // the voice up again each time.
        return engine::AudioSystem::Get().Voices().back();
    }
    static void Change(void (*edit)(ComfortSettings&)) {
        // The edit works on a copy of the settings in force, so what it leaves alone keeps its
        // value, and nothing applies until the whole copy is handed over. The plain function
        // pointer takes only lambdas without captures.
        ComfortSettings next = ComfortSettingsInForce::Current();
        edit(next);
        ComfortSettingsInForce::Change(next);
    }

    gametest::InstalledStores stores;
    engine::AudioClip clip;
};

TEST_F(ComfortInForceTest, EachVoiceSoundsAtMasterTimesItsGroupsVolumeFromTheChangeOn) {
    const uint32_t effects = Voice(engine::AudioGroup::Effects).id;
    const uint32_t music = Voice(engine::AudioGroup::Music).id;
    auto gain = [](uint32_t id) {
        return engine::AudioSystem::Get().GainOf(*engine::AudioSystem::Get().FindVoice(id));
    };
    // The source's own volume of 0.5 times master and group, both still at their default of 1.
    EXPECT_FLOAT_EQ(gain(effects), 0.5f);
    EXPECT_FLOAT_EQ(gain(music), 0.5f);
    Change([](ComfortSettings& s) {
        s.masterVolume = 0.5f;
        s.effectsVolume = 0.4f;
        s.musicVolume = 0.8f;
    });
    // Source 0.5, master 0.5, effects 0.4 give 0.1; music with 0.8 gives 0.2. Both voices were
    // started before the change, so playing voices must follow it.
    EXPECT_FLOAT_EQ(gain(effects), 0.5f * 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(gain(music), 0.5f * 0.5f * 0.8f);
    // Muting sets the master volume to zero and leaves the group volumes alone, which is why both
    // voices fall silent and the music later returns to 0.2.
    Change([](ComfortSettings& s) { s.ToggleMute(); });
    EXPECT_EQ(gain(effects), 0.0f);
    EXPECT_EQ(gain(music), 0.0f);

    // A new launch reads them back and plays by them from the start.
    ComfortSettingsInForce::Reset();
    // Puts the audio back to full volume first, so that the silence after Load can only come from
    // the stored settings.
    engine::AudioSystem::Get().SetMasterVolume(1.0f);
    ComfortSettingsInForce::Load();
    EXPECT_EQ(gain(effects), 0.0f);
    // The master volume of 0.5 from before the mute went through the store as well, so unmuting
    // after the reload finds it again.
    Change([](ComfortSettings& s) { s.ToggleMute(); });
    EXPECT_FLOAT_EQ(gain(music), 0.5f * 0.5f * 0.8f);
}

TEST_F(ComfortInForceTest, WithShakeOffTheCameraIsNeverMovedByAShakeAndARunningOneStopsAtOnce) {
    engine::SceneObject& film = engine::SceneObject::Create("Main Camera");
    film.AddComponent<engine::Camera>();
    film.AddComponent<engine::CameraBrain>();
    engine::SceneObject& object = engine::SceneObject::Create("Virtual Camera");
    // Inactive while the components are added, so that the install on activation meets the
    // complete object.
    object.SetActive(false);
    auto& vcam = object.AddComponent<engine::VirtualCamera>();
    auto& shaker = object.AddComponent<game::CameraShaker>();
    object.AddComponent<game::TarnCacheInstallMachine>();
    object.SetActive(true);
    game::ShakeProfile profile;
    profile.frequency = 2.0f;
    profile.intensity = 2.0f;
    profile.time = 1.0f;
    // Distance and angle are added though their units differ: the sum is only compared with zero,
    // and it is zero only when neither position nor rotation is shaken.
    auto offset = [&] {
        const auto& shaken = vcam.State();
        const auto& still = vcam.UnshakenState();
        return (shaken.position - still.position).magnitude() +
               engine::Quaternion::Angle(shaken.rotation, still.rotation);
    };

    shaker.Shake(&profile);
    // Ten frames are about 0.17 s of the one-second shake, so it is still running when the setting
    // is turned off and cannot have ended by itself.
    Step(10);
    ASSERT_GT(offset(), 0.0f) << "shaking is on by default";

    Change([](ComfortSettings& s) { s.cameraShake = false; });
    Step();
    EXPECT_FALSE(shaker.InShaking());
    // The largest offset is kept over 60 frames, the full second the second shake would last, so a
    // single displaced frame is enough to fail.
    float largest = offset();
    shaker.Shake(&profile);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        largest = std::max(largest, offset());
    }
    EXPECT_EQ(largest, 0.0f);
    EXPECT_FALSE(shaker.InShaking());
}

TEST_F(ComfortInForceTest, WithVibrationOffNothingReachesTheHaptics) {
    platform::Haptics& facility = platform::Services::Haptics();
    // Shows first that calls on the facility do reach the recorder; the empty list further down
    // would otherwise mean little.
    facility.PlayPreset(platform::HapticPreset::Light);
    ASSERT_EQ(haptics.Calls().size(), 1u);
    haptics.Clear();

    Change([](ComfortSettings& s) { s.vibration = false; });
    facility.PlayPreset(platform::HapticPreset::Heavy);
    facility.Vibrate(30, 100);
    EXPECT_TRUE(haptics.Calls().empty());
    // The arguments are checked before the setting is looked at, so a wrong duration is noticed
    // even by players who have vibration off.
    EXPECT_THROW(facility.Vibrate(0, 100), engine::ArgumentOutOfRange) << "bad values are still named";

    Change([](ComfortSettings& s) { s.vibration = true; });
    facility.Vibrate(30, 100);
    EXPECT_EQ(haptics.Calls().size(), 1u);
}

TEST_F(ComfortInForceTest, LeftHandedPutsTheJoysticksAreaOnTheOtherSideOfTheScreen) {
    engine::Input& input = MakeInput();
    // The width of 540 is what the area is mirrored about.
    input.SetScreenSize(540, 960);
    auto& stick = engine::SceneObject::Create("Stick").AddComponent<engine::Joystick>();
    // The right thumb's corner: the bottom right 200 x 300 pixels.
    stick.areaMin = {340.0f, 0.0f};
    stick.areaMax = {540.0f, 300.0f};
    auto drags = [&](engine::Vector2 press) {
        input.PointerDown(press);
        Step();
        // The pull is to the right for both hands: only the area changes sides, and the direction
        // read from the stick is not mirrored.
        input.PointerMove(press + engine::Vector2{50.0f, 0.0f});
        Step();
        const bool dragging = stick.IsDragging() && stick.Direction().x > 0.0f;
        // Released and stepped before returning, so that the next press starts a new touch and not
        // a continued drag.
        input.PointerUp(press);
        Step();
        return dragging;
    };
    // The two presses mirror each other: 540 - 440 = 100. Each lies in the middle of its area's
    // width.
    const engine::Vector2 right{440.0f, 100.0f}, left{100.0f, 100.0f};
    EXPECT_TRUE(drags(right));
    EXPECT_FALSE(drags(left));

    Change([](ComfortSettings& s) { s.leftHandedJoystick = true; });
    // Mirrored in x only: 540 - 540 = 0 and 540 - 340 = 200, with the height unchanged. No frame
    // is run in between, so the new area holds from the change on.
    EXPECT_EQ(stick.Area(), (engine::Rect{{0.0f, 0.0f}, {200.0f, 300.0f}}));
    EXPECT_TRUE(drags(left));
    EXPECT_FALSE(drags(right));
}

}  // namespace
