/*
 * Plays a clip through a tapped button and follows the resulting voice in the audio system. The
 * sound is carried by an object of its own, so it outlives the button and is cleared away after
 * the clip ends.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiTestSupport.h"
#include "game/ui/PlaySoundOnClick.h"
#include "game/ui/QButton.h"

using namespace engine;

namespace {

class PlaySoundOnClickTest : public uitest::UiFixture {
protected:
    static constexpr Vector2 kOn{50, 50};

    // The clip has a length and no samples; the frame counts in the first test are measured
    // against these 0.2 s.
    PlaySoundOnClickTest() { click.length = 0.2f; }

    game::PlaySoundOnClick& MakeButton() {
        SceneObject& object = MakeImage("Next", MakeCanvas("Canvas"), {0, 0}, {100, 100});
        object.AddComponent<game::QButton>();
        auto& sound = object.AddComponent<game::PlaySoundOnClick>();
        sound.clip = &click;
        sound.volume = 0.5f;
        return sound;
    }

    AudioClip click;
};

TEST_F(PlaySoundOnClickTest, TheClickPlaysOnToItsEndAfterTheButtonIsGone) {
    game::PlaySoundOnClick& sound = MakeButton();
    Tap(kOn);
    AudioSystem& audio = AudioSystem::Get();
    ASSERT_EQ(audio.Voices().size(), 1u);
    const AudioSource* source = audio.Voices()[0].source.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    // No other volume is set in the test, so the gain is the component's own 0.5.
    EXPECT_FLOAT_EQ(audio.GainOf(audio.Voices()[0]), 0.5f);

    // The button's scene goes, as a scene-loading button's does.
    world.DestroyImmediate(&sound.GetSceneObject());
    Frames(6);  // 0.1 s
    EXPECT_EQ(audio.Voices().size(), 1u);
    // Both waits come to 24 frames or 0.4 s, twice the clip's length.
    Frames(18);  // past the clip's end and the carrier's removal
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_EQ(world.FindObject("Click Sound"), nullptr);
}

TEST_F(PlaySoundOnClickTest, EachTapIsHeard) {
    MakeButton();
    Tap(kOn);
    Tap(kOn);
    // The second tap neither cuts off the first voice nor is swallowed by it.
    EXPECT_EQ(AudioSystem::Get().Voices().size(), 2u);
}

}  // namespace
