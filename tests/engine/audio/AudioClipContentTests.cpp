// Clips as asset files naming WAV files under the content folder, and sources that play them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// No members of its own; the name sets the clip tests apart from other content tests.
class AudioClipContent : public ContentTest {};

TEST_F(AudioClipContent, AClipReadsItsWavFileAndTakesItsLengthFromIt) {
    // 2000 frames at 8000 per second are 0.25 s, far from the 9 written in the asset, so the check
    // on Length shows which of the two was used.
    Write("sounds/Shot.wav", audiotest::SilentWav(8000, 2000));
    // The written length is for clips without data: the file's own length wins.
    Write("assets/Shot.json", R"({"type": "AudioClip", "fields": {"file": "sounds/Shot.wav", "length": 9}})");
    Write("assets/Beep.json", R"({"type": "AudioClip", "fields": {"length": 0.75}})");
    AudioClip* shot = Resources::Load<AudioClip>("Shot");
    ASSERT_NE(shot, nullptr) << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(shot->HasData());
    EXPECT_EQ(shot->Data()->sampleRate, 8000);
    EXPECT_EQ(shot->Data()->Frames(), 2000u);
    EXPECT_FLOAT_EQ(shot->Length(), 0.25f);
    EXPECT_EQ(shot->file.path, "sounds/Shot.wav");

    AudioClip* beep = Resources::Load<AudioClip>("Beep");
    ASSERT_NE(beep, nullptr);
    // Without a file a clip still loads and has a length, but no samples; code that needs the data
    // has to ask HasData first.
    EXPECT_FALSE(beep->HasData());
    EXPECT_FLOAT_EQ(beep->Length(), 0.75f);
}

TEST_F(AudioClipContent, AMissingOrBrokenSoundIsALoadErrorNamingTheAssetFieldAndFile) {
    // Twelve bytes, the size of a RIFF/WAVE header, with the right start and a wrong last letter,
    // so the form type must be checked too.
    Write("sounds/Bad.wav", "RIFF....WAVX");
    struct Case {
        std::string field;
        std::string error;
    };
    // The field texts are raw JSON, hence the inner quotes and the bare 3. Absolute paths and
    // paths that climb out with ".." are turned down for their form, with no attempt to read them
    // in the message.
    const Case cases[] = {
        {R"("sounds/Missing.wav")", "cannot read the file {root}/sounds/Missing.wav"},
        {R"("sounds/Bad.wav")", "{root}/sounds/Bad.wav: not a WAV file: it does not start with a RIFF/WAVE header"},
        {R"("/usr/share/sounds/x.wav")", "expected a path inside the content folder, got \"/usr/share/sounds/x.wav\""},
        {R"("../elsewhere/x.wav")", "expected a path inside the content folder, got \"../elsewhere/x.wav\""},
        {R"(3)", "expected the path of a WAV file under the content folder or null, got 3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps its load apart from the assets of earlier cases.
        const std::string name = "Clip" + std::to_string(n++);
        Write("assets/" + name + ".json", R"({"type": "AudioClip", "fields": {"file": )" + c.field + "}}");
        // Leaves only this load's errors to compare, so one error too many fails as well.
        log.Clear();
        EXPECT_EQ(Resources::Load<AudioClip>(name), nullptr) << c.field;
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{Root("{root}/assets/" + name + ".json: /fields/file: " + c.error)});
    }
}

TEST_F(AudioClipContent, ASourceFromATemplatePlaysItsClipForTheClipsLength) {
    Write("sounds/Shot.wav", audiotest::SilentWav(8000, 2000));
    Write("assets/Shot.json", R"({"type": "AudioClip", "fields": {"file": "sounds/Shot.wav"}})");
    Write("templates/Gun.json", R"({"name": "Gun", "components": [{"type": "AudioSource", "fields": {
        "clip": {"asset": "Shot"}, "playOnAwake": true, "loop": false, "volume": 0.5, "pitch": 2}}]})");
    audiotest::RecordingOutput output;
    AudioSystem::Get().SetOutput(&output);
    // Locals are destroyed in reverse order, so this detaches the output before `output` itself
    // goes, also when an ASSERT leaves the test early.
    struct Unhook {
        ~Unhook() { AudioSystem::Get().SetOutput(nullptr); }
    } unhook;  // the output goes before the fixture's world
    ErrorSink errors;
    Template* gun = ContentLibrary::Get().FindTemplate("Gun", errors);
    ASSERT_NE(gun, nullptr) << errors.ToString();
    AudioSource* source = Instantiate(*gun).GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->volume, 0.5f);
    // No frame has been stepped yet: playOnAwake starts the clip during Instantiate.
    EXPECT_TRUE(source->IsPlaying());  // on awake
    world->Step(0.0625f);
    // 0.0625 s at pitch 2 uses up 0.125 s of the 0.25 s clip.
    EXPECT_TRUE(source->IsPlaying());
    world->Step(0.0625f);  // 0.25 s of sound at double pitch
    EXPECT_FALSE(source->IsPlaying());
    // The whole list is compared, so a second start or a stop for another reason would fail.
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start Shot", "stop Shot (ended)"}));
}

}  // namespace
}  // namespace contenttest
