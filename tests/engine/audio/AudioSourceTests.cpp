// Sources playing clips in game time, and what the output is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace audiotest {
namespace {

// Positions add up as 1, 2, 3 and 4 times 0.125 s, which floats hold exactly. After three frames
// the voice is at 0.375 s of 0.5 s and still plays. The fourth brings it to 0.5 s, and reaching
// the length is enough to end it.
TEST_F(AudioTest, AClipThatDoesNotLoopStopsInTheFirstFramePastItsEnd) {
    AudioSource& source = Source("Gun", &Clip("Shot", 0.5f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(output.Take(), Calls{"start Shot"});
    Step(0.125f, 3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.375f);
    EXPECT_EQ(output.Take(), Calls{});
    Step(0.125f);
    EXPECT_FALSE(source.IsPlaying());
    // With no main voice left the playback time reads 0, not the clip's length, so it can't tell
    // an ended clip from one that never played.
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_EQ(output.Take(), Calls{"stop Shot (ended)"});
    EXPECT_TRUE(AudioSystem::Get().Voices().empty());
}

TEST_F(AudioTest, GameTimeAndPitchPaceAClip) {
    struct Case {
        float timeScale;
        float pitch;
        int framesToEnd;  // of 0.125 s real time each; 0: never
    };
    const Case cases[] = {{1, 1, 4},  {0.5f, 1, 8}, {2, 1, 2}, {1, 2, 2},
                          {1, -2, 2}, {1, 0.5f, 8}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        AudioSource& source = Source("Gun", &Clip("Shot", 0.5f));
        source.pitch = c.pitch;
        source.Play();
        int frames = 0;
        // The cap lets the two cases that never end leave the loop. It is five times the longest
        // real case, 8 frames, so it can't be taken for an end.
        while (source.IsPlaying() && frames < 40) {
            Step(0.125f);
            ++frames;
        }
        EXPECT_EQ(source.IsPlaying() ? 0 : frames, c.framesToEnd)
            << "time scale " << c.timeScale << ", pitch " << c.pitch;
        // The voices held at zero speed would otherwise still be playing when the next case
        // starts.
        source.Stop();
    }
    // The last case already leaves the scale at 1; this keeps it so however the table is ordered.
    Time::SetTimeScale(1.0f);
}

// Five frames make 0.625 s, which wraps to 0.125 s in a clip of 0.5 s. With the flag cleared, two
// more frames reach 0.375 s and the third reaches the end. The flag therefore counts when a voice
// arrives at its end, not when it was started.
TEST_F(AudioTest, ALoopGoesOnAroundItsClipUntilTheLoopFlagIsCleared) {
    AudioSource& source = Source("Flamer", &Clip("Flame", 0.5f));
    source.loop = true;
    source.Play();
    Step(0.125f, 5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.125f);  // once around and a bit
    source.loop = false;
    Step(0.125f, 2);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.125f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.Take(), (Calls{"start Flame", "stop Flame (ended)"}));  // no start or stop per loop
}

// A source has one main voice, which Play replaces, and any number of one-shots, which it leaves
// running. The replaced voice is told to the output as stopped before the new one starts.
TEST_F(AudioTest, PlayRestartsTheMainClipAndLeavesOneShotsAlone) {
    AudioSource& source = Source("Unit", &Clip("Loop", 1.0f));
    source.loop = true;
    source.Play();
    source.PlayOneShot(&Clip("Hit", 0.75f), 0.5f);
    Step(0.25f);
    source.Play();
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_EQ(output.Take(), (Calls{"start Loop", "start Hit (one-shot)", "stop Loop (restarted)", "start Loop"}));
    ASSERT_EQ(AudioSystem::Get().Voices().size(), 2u);
    // The restarted loop is a new voice at the back of the list, so the one-shot, started second,
    // has moved up to index 0. The size check above keeps this index valid.
    const AudioVoice& hit = AudioSystem::Get().Voices()[0];
    EXPECT_TRUE(hit.oneShot);
    EXPECT_EQ(hit.volumeScale, 0.5f);
    EXPECT_DOUBLE_EQ(hit.position, 0.25);

    // The one-shot ends on its own, the loop setting is not its own.
    Step(0.25f, 2);
    // The one-shot was at 0.25 s and gets 2 x 0.25 s more, which is its whole length of 0.75 s.
    // The loop stands at 0.5 s of 1 s by then.
    EXPECT_EQ(output.Take(), Calls{"stop Hit (ended)"});
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.Take(), Calls{"stop Loop (stopped)"});
}

// The first voice starts at 0 s and the second at 0.125 s, each 0.25 s long, so they end one frame
// apart. Both play the same clip, which shows that voices are kept per play and not per clip.
TEST_F(AudioTest, OneShotsOverlapAndKeepTheSourcePlayingWithoutAMainClip) {
    AudioSource& source = Source("Unit");
    AudioClip& damage = Clip("Damage", 0.25f);
    source.PlayOneShot(&damage);
    Step(0.125f);
    source.PlayOneShot(&damage);
    // A null clip adds no voice and tells the output nothing, hence two voices and two starts.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(AudioSystem::Get().Voices().size(), 2u);
    Step(0.125f);
    EXPECT_TRUE(source.IsPlaying());  // the second still sounds
    Step(0.125f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.Take(), (Calls{"start Damage (one-shot)", "start Damage (one-shot)", "stop Damage (ended)",
                                    "stop Damage (ended)"}));
}

// Each way of going inactive must stop the main voice and the one-shots, in the order they started
// and with the same reason. After Destroy the source reference is dead, so the checks below the
// switch look only at the output and the voice list.
TEST_F(AudioTest, ASourceThatStopsBeingActiveAndEnabledStopsEverythingItPlays) {
    enum class Way { Disable, Deactivate, DeactivateParent, Destroy };
    for (Way way : {Way::Disable, Way::Deactivate, Way::DeactivateParent, Way::Destroy}) {
        SceneObject& parent = SceneObject::Create("Parent");
        AudioSource& source = Source("Unit", &Clip("Music", 10.0f));
        source.GetSceneObject().SetParent(&parent);
        source.Play();
        source.PlayOneShot(&Clip("Hit", 10.0f));
        // Drops the two starts, so that the comparison below sees just the stops.
        output.Take();
        switch (way) {
            case Way::Disable:
                source.SetEnabled(false);
                break;
            case Way::Deactivate:
                source.GetSceneObject().SetActive(false);
                break;
            case Way::DeactivateParent:
                parent.SetActive(false);
                break;
            case Way::Destroy:
                world.DestroyImmediate(&source.GetSceneObject());
                break;
        }
        EXPECT_EQ(output.Take(), (Calls{"stop Music (source disabled)", "stop Hit (source disabled)"}))
            << static_cast<int>(way);
        EXPECT_TRUE(AudioSystem::Get().Voices().empty());
        world.DestroyImmediate(&parent);
    }
}

// The object is made inactive before the component is added, so nothing is enabled until
// SetActive(true). Plays asked for while inactive are dropped, not saved up: the first activation
// gives a single start, the one from play on awake.
TEST_F(AudioTest, AnInactiveSourcePlaysNothingAndPlayOnAwakePlaysAtEachEnable) {
    AudioClip& theme = Clip("Theme", 10.0f);
    SceneObject& o = SceneObject::Create("Radio");
    o.SetActive(false);
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = &theme;
    source.Play();
    source.PlayOneShot(&theme);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.Take(), Calls{});

    o.SetActive(true);  // plays on awake by default
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_EQ(output.Take(), (Calls{"start Theme", "stop Theme (source disabled)", "start Theme"}));

    source.playOnAwake = false;
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());
}

// Play stops the running main voice before it looks for a clip to start. The stop therefore
// carries the reason "restarted" even though nothing follows it.
TEST_F(AudioTest, PlayWithoutAClipOnlyStopsTheMainClip) {
    AudioSource& source = Source("Unit", &Clip("Music", 10.0f));
    source.Play();
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.Take(), (Calls{"start Music", "stop Music (restarted)"}));
}

TEST_F(AudioTest, TheOutputMayStartTheNextClipWhenItHearsOneEnd) {
    // A playlist: each end starts the next clip on the same source, from inside the notification.
    AudioSource& source = Source("Jukebox", &Clip("First", 0.25f));
    AudioClip& second = Clip("Second", 0.25f);
    output.onStopped = [&](const AudioVoice& voice) {
        // Both tests matter. Without the one-shot test, the end of Blip in the same frame would
        // restart Second; without the clip test, Second would start itself again at each end.
        if (!voice.oneShot && voice.clip.Get() != &second) {
            source.clip = &second;
            source.Play();
        }
    };
    source.Play();
    source.PlayOneShot(&Clip("Blip", 0.25f));
    // First and Blip both reach 0.25 s in this frame, so the callback adds a voice while others
    // are still to be advanced. Blip must still get its end after that.
    Step(0.25f);
    EXPECT_EQ(output.Take(), (Calls{"start First", "start Blip (one-shot)", "stop First (ended)", "start Second",
                                    "stop Blip (ended)"}));
    // The second clip started inside the frame's advance: it gets no time from that frame.
    ASSERT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    Step(0.25f);
    EXPECT_FALSE(source.IsPlaying());
    // The callback holds references to locals of this test, while the fixture's output lives on
    // through the world's teardown.
    output.onStopped = nullptr;
}

// Changing the output is a stop on the old one and a start on the new one for each voice, in their
// order. The voices themselves go on, so both arrive at 0.25 s and not at 0.
TEST_F(AudioTest, VoicesPlayingWhenTheOutputChangesMoveToTheNewOneWhereTheyAre) {
    AudioSource& source = Source("Radio", &Clip("Music", 10.0f));
    source.loop = true;
    source.Play();
    source.PlayOneShot(&Clip("Hit", 1.0f));
    Step(0.25f);
    output.Take();
    RecordingOutput next;
    std::vector<double> positions;
    next.onStarted = [&](const AudioVoice& voice) { positions.push_back(voice.position); };
    AudioSystem::Get().SetOutput(&next);
    EXPECT_EQ(output.Take(), (Calls{"stop Music (output changed)", "stop Hit (output changed)"}));
    EXPECT_EQ(next.Take(), (Calls{"start Music", "start Hit (one-shot)"}));
    EXPECT_EQ(positions, (std::vector<double>{0.25, 0.25}));
    EXPECT_TRUE(source.IsPlaying());
    AudioSystem::Get().SetOutput(&next);  // the same output again: nothing moves
    EXPECT_EQ(next.Take(), Calls{});
    AudioSystem::Get().SetOutput(&output);  // the fixture's output outlives the world, this one does not
    EXPECT_EQ(next.Take(), (Calls{"stop Music (output changed)", "stop Hit (output changed)"}));
}

TEST_F(AudioTest, AClipUnloadedWhilePlayingEndsItsVoice) {
    AudioSource& source = Source("Unit", &Clip("Music", 10.0f));
    source.Play();
    // Destroys the clip that the voice and the source refer to. The voice sees an empty reference
    // in the next step and ends as if it had run out, and the output must cope with a voice that
    // has no clip.
    clips.clear();
    Step(0.125f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.Take(), (Calls{"start Music", "stop <gone> (ended)"}));
}

}  // namespace
}  // namespace audiotest
