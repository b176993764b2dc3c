// The content check behind --check-content: every file of the folder loaded, every error reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentContext.h"
#include "engine/content/ContentTestSupport.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

namespace fs = std::filesystem;

// Runs CheckContent over the game's own content, over copies of it with one field spoiled, and
// over small folders written by the tests, and compares the complete, ordered list of errors each
// time. To spoil a field, a test copies the content, parses one file, replaces the value at a JSON
// pointer and writes the file back. The tests without the fixture select the folder with
// UseContent, create a World, run the check, let the World go and then call ForgetContent; that
// order matters because the content state is shared between tests. The journal and the root count
// show that checking content runs no component and puts nothing in the active scene.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// The temporary stream is closed at the end of the statement, so the whole text is on disk before
// anything reads the file again.
void WriteJson(const fs::path& path, const Json& j) { std::ofstream(path, std::ios::trunc) << j.dump(2); }

TEST(ContentCheck, TheGamesOwnContentHasNoErrors) {
    CapturingSink log;
    UseContent(RealContentDir().string());
    {
        // The inner block ends the World's life before ForgetContent is called.
        World world;
        ErrorSink errors;
        const ContentSummary summary = CheckContent(errors);
        EXPECT_EQ(Lines(errors), std::vector<std::string>{});
        // An empty or wrongly located folder would also give no errors; the counts show that files
        // were really checked.
        EXPECT_GT(summary.scenes, 0);
        EXPECT_GT(summary.assets, 0);
        // Checking a scene must not leave its objects in the active scene.
        EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
    }
    ForgetContent();
}

// One way to spoil the game's content: which file, where in it, the value to put there and the
// message that must result. The value has to be wrong for the field's type, or the check would
// have nothing to report.
struct OneBrokenField {
    const char* what;
    std::string file;  // relative to the content folder
    // Finds the pointer of the field to break in that file.
    std::function<std::string(const Json&)> locate;
    Json value;
    std::string expected;  // the message after "<file>: <pointer>: "
};

// Proves two things at once: the spoiled field is found, and the rest of the content adds no
// further message because of it.
TEST(ContentCheck, CopyOfTheGamesContentWithOneBrokenFieldReportsExactlyThatField) {
    const std::vector<OneBrokenField> cases{
        {"a field of a component in the boot scene", "scenes/Boot.json",
         [](const Json& scene) {
             const Json& components = scene["objects"][0]["components"];
             // The position of GameStartup is searched for, so reordering the components in the
             // boot scene does not break the test. Found at index 2, it gives
             // "/objects/0/components/2/fields/gameSetup/targetFrameRate".
             for (std::size_t i = 0; i < components.size(); ++i)
                 if (components[i]["type"] == "GameStartup")
                     return "/objects/0/components/" + std::to_string(i) + "/fields/gameSetup/targetFrameRate";
             // This pointer is meant not to exist, so a boot scene without GameStartup stops at
             // the ASSERT below with the pointer shown. It is a std::string because both returns
             // of the lambda must have the same type.
             return std::string("/missing");
         },
         "sixty", "expected an integer, got \"sixty\""},
        {"a field of a settings resource", "resources/UISettings.json",
         [](const Json&) { return std::string("/fields/winWindowOpenDelay"); }, "soon",
         "expected a number, got \"soon\""},
    };
    for (const OneBrokenField& c : cases) {
        SCOPED_TRACE(c.what);
        CapturingSink log;
        TempDir dir;
        // Each case gets a fresh copy, so the field spoiled by one case cannot show up in the
        // next.
        fs::copy(RealContentDir(), dir.Path(), fs::copy_options::recursive);
        const fs::path file = fs::path(dir.Path()) / c.file;
        Json j = ReadJson(file);
        const std::string pointer = c.locate(j);
        // Assigning through a pointer to a missing member would create that member, and the check
        // would then complain about something else. The field must therefore exist beforehand.
        ASSERT_TRUE(j.contains(Json::json_pointer(pointer))) << pointer;
        j[Json::json_pointer(pointer)] = c.value;
        WriteJson(file, j);

        // The copy is selected after the spoiled file has been written.
        UseContent(dir.Path());
        {
            World world;
            ErrorSink errors;
            CheckContent(errors);
            // A single line is expected, made of the file's full path, the pointer and the
            // message.
            EXPECT_EQ(Lines(errors), std::vector<std::string>{file.string() + ": " + pointer + ": " + c.expected});
        }
        // Runs before the copy is deleted, as the TempDir lives until the end of this round of the
        // loop.
        ForgetContent();
    }
}

// Adds nothing to ContentTest; it gives the tests below a suite name of their own.
class ContentCheckFolder : public ContentTest {};

// No scene uses the Broken template and nothing refers to either Twin, yet both faults must be
// reported: the check goes through the folder, not just through what the scenes need.
TEST_F(ContentCheckFolder, ReportsEachBrokenFileOnceAndRunsNothing) {
    Write("scenes/build.json", R"({"scenes": ["Level"]})");
    Write("scenes/Level.json",
          R"({"objects": [{"template": "Good"}, {"name": "B", "components": [{"type": "ProbeUnit"}]}],
                                   "lights": []})");
    Write("templates/Good.json", R"({"name": "Good", "components": [{"type": "ProbeUnit"}]})");
    Write("templates/Broken.json",
          R"({"name": "Broken", "components": [{"type": "ProbeUnit", "fields": {"stance": "Nap"}}]})");
    Write("assets/Twin.json", R"({"type": "ProbePreset"})");
    // The same name as the file in assets, in another folder: names must be unique across both.
    Write("resources/Twin.json", R"({"type": "ProbeSettings"})");
    // A correct file among the faulty ones; it must not appear in the errors.
    Write("resources/ProbeSettings.json", R"({"type": "ProbeSettings", "fields": {"volume": 1}})");

    ErrorSink errors;
    const ContentSummary summary = CheckContent(errors);
    // Errors come in the order scenes, templates, assets.
    EXPECT_EQ(Lines(errors),
              (std::vector<std::string>{
                  Root("{root}/scenes/Level.json: /lights: unknown key \"lights\" of a scene"),
                  Root("{root}/templates/Broken.json: /components/0/fields/stance: expected one of \"Idle\", "
                       "\"Guard\", \"Charge\" (Stance), got \"Nap\""),
                  Root("{root}/assets/Twin.json: the name \"Twin\" is also used by {root}/resources/Twin.json; asset "
                       "names are unique"),
              }));
    // The counts include files with errors: Level has an unknown key, and Broken is one of the two
    // templates.
    EXPECT_EQ(summary.scenes, 1);
    EXPECT_EQ(summary.templates, 2);
    // Units were read from the scene and the templates, but none of them wrote to the journal.
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
    EXPECT_EQ(world->ActiveScene().RootCount(), 0u);
}

// Separates a fault from its uses: the cause is reported once in its own file, while each place
// that depends on it gets a line of its own.
TEST_F(ContentCheckFolder, ReportsAFaultUsedFromManyPlacesOnceAndACycleOfTemplatesAsOneError) {
    Write("scenes/build.json", R"({"scenes": ["One", "Two"]})");
    const std::string uses = R"({"objects": [
        {"name": "A", "components": [{"type": "ProbeUnit", "fields": {"preset": {"asset": "Huge"}}}]},
        {"template": "Ping"}]})";
    Write("scenes/One.json", uses);
    // The same text as the first scene, so both scenes meet the same two faults.
    Write("scenes/Two.json", uses);
    // 1e400 is valid JSON but beyond the largest double, about 1.8e308.
    Write("assets/Huge.json", R"({"type": "ProbePreset", "fields": {"power": 1e400}})");
    // Ping holds Pong and Pong holds Ping, so expanding either of them would not end.
    Write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    Write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");

    ErrorSink errors;
    CheckContent(errors);
    // In scene One each use is followed by its cause, and the template comes before the field
    // although its object is second, because fields are read in a later pass. Scene Two repeats
    // the two uses without the causes. The cycle is reported in Pong.json, where the path from
    // Ping closes.
    EXPECT_EQ(Lines(errors),
              (std::vector<std::string>{
                  Root("{root}/scenes/One.json: /objects/1/template: no usable template \"Ping\""),
                  Root("{root}/templates/Pong.json: /children/0/template: the template \"Ping\" contains itself: "
                       "Ping -> Pong -> Ping"),
                  Root("{root}/scenes/One.json: /objects/0/components/0/fields/preset: the asset \"Huge\" does not "
                       "load"),
                  Root("{root}/assets/Huge.json: /fields/power: the number 1e400 is out of range"),
                  Root("{root}/scenes/Two.json: /objects/1/template: no usable template \"Ping\""),
                  Root("{root}/scenes/Two.json: /objects/0/components/0/fields/preset: the asset \"Huge\" does not "
                       "load"),
              }));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
}

}  // namespace
}  // namespace contenttest
