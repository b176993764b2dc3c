// Dumps in the scene file format: loading a dump and dumping it again gives the same JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneDump.h"
#include "engine/content/SceneManager.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// SetUp only writes files and loads nothing, so a test can still replace one of them before its
// first dump, as the test of a scene with errors does with Level.json.
class DumpRoundTrip : public ContentTest {
protected:
    void SetUp() override {
        // Again is listed although SetUp writes no file for it: the tests that use that name write
        // the file themselves first.
        Write("scenes/build.json", R"({"scenes": ["Level", "Again"]})");
        Write("assets/Strong.json", R"({"type": "ProbePreset", "fields": {"power": 9}})");
        // The template names its own Scout as Squad/Scout. An instance under another name has to
        // turn that path into one that starts with its own name.
        Write("templates/Squad.json", R"({"name": "Squad", "components": [
                {"type": "ProbeUnit", "fields": {"health": 5, "target": {"object": "Squad/Scout"},
                                                 "buddy": {"object": "Squad/Scout"}}}],
            "children": [{"name": "Scout", "transform": {"position": [0, 0, 2]}, "components": [{"type": "ProbeUnit"}]}]})");
        // Camp refers to Alpha and Alpha/Scout, which stand later in the list, so these references
        // can only be resolved once the later objects exist too. Alpha gives only a name and a
        // transform; its components and its child have to come from the template.
        Write("scenes/Level.json", R"({"objects": [
            {"name": "Camp", "layer": 4,
             "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 2, 1]},
             "components": [
                {"type": "ProbeUnit", "fields": {"tag": "camp", "health": 12, "rank": 3, "speed": 0.1, "title": "base",
                    "offset": [0.3, 0, -2], "tint": "#336699", "stance": "Guard", "scores": [7, 8],
                    "target": {"object": "Camp/Tent"}, "buddy": {"object": "Alpha/Scout"}, "anchor": {"object": "Camp/Tent"},
                    "preset": {"asset": "Strong"}, "spawn": {"template": "Squad"},
                    "loadout": {"ammo": 2, "label": "pack", "holster": {"object": "Alpha"}}}},
                {"type": "ProbeMarker", "enabled": false, "fields": {"weight": 1, "owner": {"object": "Camp"}}}],
             "children": [{"name": "Tent", "active": false}]},
            {"template": "Squad", "name": "Alpha", "transform": {"position": [5, 0, 0], "rotation": [30, 45, 60]}}]})");
    }
};

// Compares dump with dump, not with the hand-written file: that file may use short forms, such as
// a template instance or a reference without its component, which a dump writes out.
TEST_F(DumpRoundTrip, LoadingADumpAndDumpingItAgainGivesTheSameJson) {
    ErrorSink errors;
    const Json first = DumpSceneFile("Level", errors);
    // Stops the test here on an error, because a failed dump is null and the checks below index
    // into it.
    ASSERT_EQ(Lines(errors), std::vector<std::string>{});
    // Built aside only to be seen: nothing ran, nothing stays.
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
    EXPECT_EQ(world->ActiveScene().RootCount(), 0u);

    const Json& camp = first["objects"][0];
    // Angles must come back as the file gave them, on one axis or on three; the comparison allows
    // no rounding.
    EXPECT_EQ(camp["transform"]["rotation"], Json::array({0.0, 90.0, 0.0}));
    EXPECT_EQ(first["objects"][1]["transform"]["rotation"], Json::array({30.0, 45.0, 60.0}));
    EXPECT_EQ(camp["layer"], 4);
    EXPECT_EQ(camp["children"][0]["active"], false);
    const Json& fields = camp["components"][0]["fields"];
    // target and anchor are written alike in Level.json but dumped differently. target holds an
    // object, so its path is enough; buddy and anchor hold a component, so the dump adds its type,
    // here ProbeUnit and Transform.
    EXPECT_EQ(fields["target"], Json({{"object", "Camp/Tent"}}));
    EXPECT_EQ(fields["buddy"], Json({{"object", "Alpha/Scout"}, {"component", "ProbeUnit"}}));
    EXPECT_EQ(fields["anchor"], Json({{"object", "Camp/Tent"}, {"component", "Transform"}}));
    EXPECT_EQ(fields["preset"], Json({{"asset", "Strong"}}));
    EXPECT_EQ(fields["spawn"], Json({{"template", "Squad"}}));
    EXPECT_EQ(fields["stance"], "Guard");
    EXPECT_EQ(fields["loadout"]["holster"], Json({{"object", "Alpha"}}));
    EXPECT_EQ(camp["components"][1]["enabled"], false);
    EXPECT_EQ(camp["components"][1]["fields"]["owner"], Json({{"object", "Camp"}, {"component", "ProbeUnit"}}));
    // The template instance in full, its inner references as paths under its new name.
    const Json& alpha = first["objects"][1];
    EXPECT_FALSE(alpha.contains("template"));
    EXPECT_EQ(alpha["name"], "Alpha");
    EXPECT_EQ(alpha["components"][0]["type"], "ProbeUnit");
    // Level.json says nothing about health. The 5 comes from Squad.json, which shows that the dump
    // holds the instance's components and not just its overrides.
    EXPECT_EQ(alpha["components"][0]["fields"]["health"], 5);
    EXPECT_EQ(alpha["components"][0]["fields"]["target"], Json({{"object", "Alpha/Scout"}}));
    EXPECT_EQ(alpha["children"][0]["name"], "Scout");

    // The dump has no template key for Alpha, so Again.json builds it from plain objects. An equal
    // second dump shows that writing the instance out in full lost nothing that a dump records.
    Write("scenes/Again.json", first.dump(2));
    const Json second = DumpSceneFile("Again", errors);
    ASSERT_EQ(Lines(errors), std::vector<std::string>{});
    EXPECT_EQ(second, first) << "first:\n" << first.dump(2) << "\nsecond:\n" << second.dump(2);

    // The same from the live scene, loaded the way the game loads it.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Again", errors)) << errors.ToString();
    // The roots are gathered in scene order because JSON arrays compare by position: the same
    // objects in another order would not equal the first dump.
    std::vector<const SceneObject*> roots;
    for (std::size_t i = 0; i < world->ActiveScene().RootCount(); ++i)
        roots.push_back(&world->ActiveScene().GetRoot(i));
    EXPECT_EQ(DumpObjects(roots), first);
}

// One bad field is enough to refuse the whole scene: the result is null, not a dump with the field
// left out.
TEST_F(DumpRoundTrip, SceneWithErrorsDumpsNothingAndReportsThem) {
    // Replaces the good Level.json of SetUp. The rank of 300 lies outside the accepted range of 0
    // to 255.
    Write("scenes/Level.json",
          R"({"objects": [{"name": "Camp", "components": [{"type": "ProbeUnit", "fields": {"rank": 300}}]}]})");
    ErrorSink errors;
    const Json dump = DumpSceneFile("Level", errors);
    EXPECT_TRUE(dump.is_null());
    // The message leads to the value by its path in the JSON, with list positions counted from 0:
    // first object, first component, field rank.
    EXPECT_EQ(Lines(errors), std::vector<std::string>{Root(
                                 "{root}/scenes/Level.json: /objects/0/components/0/fields/rank: expected an integer "
                                 "from 0 to 255, got 300")});
    // A sink that already holds errors of other files does not stop a good scene from dumping.
    Write("scenes/Again.json", R"({"objects": [{"name": "Fine"}]})");
    const Json fine = DumpSceneFile("Again", errors);
    ASSERT_TRUE(fine.is_object());
    EXPECT_EQ(fine["objects"][0]["name"], "Fine");
}

TEST_F(DumpRoundTrip, OnlyAFileDirectlyInsideTheScenesFolderIsDumped) {
    const std::string scene = R"({"objects": [{"name": "Fine"}]})";
    // The same valid scene goes to each place, so when a name is refused, its location is the
    // reason and not its content.
    Write("outside.json", scene);
    Write("scenes/sub/Inner.json", scene);
    Write("scenes/Unlisted.json", scene);
    // The link stands directly in the scenes folder, but its target lies outside. Refusing it
    // means that where the name finally leads counts, not just how the path is written.
    std::filesystem::create_symlink(dir.Path() + "/outside.json", dir.Path() + "/scenes/Linked.json");
    // The names cover a path out of the folder, one into a subfolder, a link that leads out, an
    // empty name and the parent folder itself.
    for (const std::string name : {"../outside", "sub/Inner", "Linked", "", ".."}) {
        SCOPED_TRACE(name);
        // A new sink per name, so that the one expected message is the entire content.
        ErrorSink errors;
        EXPECT_TRUE(DumpSceneFile(name, errors).is_null());
        EXPECT_EQ(Lines(errors), std::vector<std::string>{Root("{root}/scenes: no scene \"" + name +
                                                               "\" here: a scene is named by its file directly "
                                                               "inside this folder")});
    }
    // Listed or not, a file of the folder itself is a scene.
    for (const std::string name : {"Unlisted", "Level"}) {
        ErrorSink errors;
        EXPECT_TRUE(DumpSceneFile(name, errors).is_object()) << name;
        EXPECT_EQ(Lines(errors), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace contenttest
