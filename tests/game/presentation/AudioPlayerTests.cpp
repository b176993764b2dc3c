// Audio players drawing clips from their set, once or back to back, and the one music player across scenes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Random.h"
#include "game/presentation/AudioPlayer.h"
#include "game/presentation/CrossSceneAudio.h"

namespace {

using audiotest::AudioTest;

// One sound as the output saw it begin: the clip's name and the game time at that moment.
struct Start {
    std::string clip;
    double time;
};

// Records what is heard, not what the player says it does: the audio output reports each voice
// that starts, and the tests read clip names and times from that record.
class AudioPlayerTest : public AudioTest {
protected:
    AudioPlayerTest() {
        // A fixed seed makes the draws repeat from run to run, so the counts and orders checked
        // below do not vary.
        engine::Random::InitState(7);
        output.onStarted = [this](const engine::AudioVoice& voice) {
            starts.push_back({voice.clip->GetName(), world.Clock().Time()});
        };
    }
    game::AudioData& Set(std::initializer_list<engine::AudioClip*> clips) {
        // Sets are held by pointer because players are given their addresses. A growing vector
        // moves its pointers but leaves the sets where they are.
        auto& data = *sets.emplace_back(std::make_unique<game::AudioData>());
        for (engine::AudioClip* clip : clips) data.clips.emplace_back(clip);
        return data;
    }
    template <typename Player = game::AudioPlayer>
    Player& MakePlayer(game::AudioData* data, bool looped, bool alwaysDifferent, bool playOnStart = true) {
        // The fields are filled in after the component is added. A player that plays on start does
        // so once the world steps, so it finds them set.
        engine::SceneObject& o = Source("Player").GetSceneObject();
        auto& player = o.AddComponent<Player>();
        player.audioResource = data;
        player.isLooped = looped;
        player.clipsAlwaysDifferent = alwaysDifferent;
        player.playOnStart = playOnStart;
        return player;
    }
    std::vector<std::string> StartedClips() const {
        std::vector<std::string> names;
        for (const Start& s : starts) names.push_back(s.clip);
        return names;
    }

    std::vector<std::unique_ptr<game::AudioData>> sets;
    std::vector<Start> starts;
};

TEST_F(AudioPlayerTest, ALoopedPlayerThatMustChangeClipsAlternatesTwoAndStartsEachWhenTheLastEnds) {
    engine::AudioClip& two = Clip("Two", 2.0f);
    engine::AudioClip& three = Clip("Three", 3.0f);
    MakePlayer(&Set({&two, &three}), /*looped=*/true, /*alwaysDifferent=*/true);
    // 64 steps of 0.25 s make 16 s. Alternating 2 s and 3 s clips start at about 0, 2, 5, 7, 10,
    // 12 and 15 s, so asking for six leaves room for starts that come a frame late.
    Step(0.25f, 4 * 16);

    ASSERT_GE(starts.size(), 6u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NE(starts[i].clip, starts[i - 1].clip) << "start " << i;
        // The gap between two starts is the length of the earlier clip. A start can only fall on a
        // step, hence the tolerance of one step of 0.25 s.
        const double length = starts[i - 1].clip == "Two" ? 2.0 : 3.0;
        EXPECT_NEAR(starts[i].time - starts[i - 1].time, length, 0.25 + 1e-6) << "start " << i;
    }
}

TEST_F(AudioPlayerTest, ASetOfOneClipThatMustChangeRepeatsItInsteadOfDrawingForever) {
    engine::AudioClip& only = Clip("Only", 1.0f);
    // With one clip there is no different one to find, so drawing until the clip changes would
    // never end.
    MakePlayer(&Set({&only}), /*looped=*/true, /*alwaysDifferent=*/true);
    Step(0.25f, 14);  // 3.5 s
    // A 1 s clip played back to back for 3.5 s starts at about 0, 1, 2 and 3 s.
    EXPECT_EQ(StartedClips(), (std::vector<std::string>{"Only", "Only", "Only", "Only"}));
}

TEST_F(AudioPlayerTest, AnEmptyOrMissingSetFailsWithItsMessage) {
    game::AudioData& empty = Set({});
    // The cast gives both list entries the same type, without which the list's type could not be
    // deduced.
    for (game::AudioData* data : {&empty, static_cast<game::AudioData*>(nullptr)}) {
        // Play on start is off, so the failure comes from the direct call below and not from the
        // player starting.
        game::AudioPlayer& player = MakePlayer(data, false, false, /*playOnStart=*/false);
        Step(0.25f);
        try {
            player.RandomizeClips();
            ADD_FAILURE() << "no failure";
        } catch (const engine::Failure& e) {
            EXPECT_STREQ(e.what(), "You trying to get random element from null or empty list!");
        }
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(AudioPlayerTest, ItTakesTheSourceOverAndADelayedPlayStartsOneClipAfterTheDelay) {
    engine::AudioClip& shot = Clip("Shot", 0.5f);
    game::AudioPlayer& player = MakePlayer(&Set({&shot}), false, false, /*playOnStart=*/false);
    engine::AudioSource& source = *player.GetSceneObject().GetComponent<engine::AudioSource>();
    // Switched on after the player was added, so the check below shows the player clearing it when
    // it starts.
    source.playOnAwake = true;
    Step(0.25f);
    EXPECT_EQ(player.audioSource.Get(), &source);
    EXPECT_FALSE(source.playOnAwake) << "the player decides when the source plays";
    EXPECT_TRUE(starts.empty()) << "not asked to play on start";

    player.Play(1.0f);
    // Three steps reach 0.75 s, short of the 1 s delay. Eight more reach 2.75 s, long enough for a
    // looping 0.5 s clip to have started again.
    Step(0.25f, 3);
    EXPECT_TRUE(starts.empty());
    Step(0.25f, 8);
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"Shot"}) << "once: it does not loop";
}

TEST_F(AudioPlayerTest, TheFirstAndLastClipsComeHalfAsOftenAsTheOthers) {
    engine::AudioClip& a = Clip("A", 1.0f);
    engine::AudioClip& b = Clip("B", 1.0f);
    engine::AudioClip& c = Clip("C", 1.0f);
    game::AudioPlayer& player = MakePlayer(&Set({&a, &b, &c}), false, false, /*playOnStart=*/false);
    Step(0.25f);
    std::map<std::string, int> drawn;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        player.RandomizeClips();
        ++drawn[player.audioSource->clip->GetName()];
    }
    // Of 4000 draws, about 1000, 2000 and 1000 are expected, give or take 100. Rounding a number
    // drawn evenly from 0 to 2 gives the same shares: each end gets half a unit, the middle a
    // whole one.
    EXPECT_NEAR(drawn["A"], kDraws / 4, kDraws / 40);
    EXPECT_NEAR(drawn["B"], kDraws / 2, kDraws / 40);
    EXPECT_NEAR(drawn["C"], kDraws / 4, kDraws / 40);
}

TEST_F(AudioPlayerTest, TheMusicPlayerASceneBringsRemovesItselfWhenOneSurvivesFromTheLastScene) {
    engine::AudioClip& music = Clip("Music", 10.0f);
    game::AudioData& set = Set({&music});
    auto& survivor = MakePlayer<game::CrossSceneAudio>(&set, true, false);
    // Checked before any step: the player moves to the persistent scene as soon as it is added.
    EXPECT_EQ(&survivor.GetSceneObject().GetScene(), &world.PersistentScene());
    Step(0.25f);
    ASSERT_EQ(StartedClips(), std::vector<std::string>{"Music"});

    // Held through a Ref because the object is expected to die: the handle then reads as false,
    // where a plain reference would dangle.
    const engine::Ref<engine::SceneObject> newcomer(&MakePlayer<game::CrossSceneAudio>(&set, true, false).GetSceneObject());
    Step(0.25f, 2);
    EXPECT_FALSE(newcomer);
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"Music"}) << "the newcomer never plays";
    // One voice is left, the survivor's, so the music goes on unbroken and is not doubled.
    EXPECT_EQ(engine::AudioSystem::Get().Voices().size(), 1u);
}

}  // namespace
