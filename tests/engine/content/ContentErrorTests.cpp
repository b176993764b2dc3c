// Bad content is reported (file, JSON pointer, what was expected) and loads nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneManager.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Feeds faulty content to SceneManager and checks both the exact messages and that the failed load
// changed nothing. Each row of Cases gives the files to write, the scene to ask for and the full
// list of errors in order. The loop in EachFaultIsNamed writes those files to a fresh folder,
// selects it and hands the row to CheckFailedLoad, which loads the scene into a world that already
// holds one object. The last test puts several faults in a single file to fix the order of the
// messages and to show that a scene loaded earlier stays active.
struct BadContent {
    const char* what;
    Files files;
    std::string scene;
    std::vector<std::string> errors;  // "{root}" stands for the content folder
};

// scenes/Level.json holding these objects.
std::pair<std::string, std::string> Level(const std::string& objects) {
    // The pair of path and text fits straight into a row's file list. The argument may hold
    // several objects separated by commas, since it goes between the brackets as it is.
    return {"scenes/Level.json", "{\"objects\": [" + objects + "]}"};
}
// An object "A" with one ProbeUnit holding these fields.
std::string UnitA(const std::string& fields) {
    // The fields are inserted without escaping, so the caller passes finished JSON members such as
    // "health": "ten". The result is one complete object, and a row can append a comma and a
    // second object to it.
    return R"({"name": "A", "components": [{"type": "ProbeUnit", "fields": {)" + fields + "}}]}";
}

// The start of each message about the scene file, with {root} still to be replaced by the real
// folder.
const std::string kLevel = "{root}/scenes/Level.json: ";
// Matches what UnitA produces as the first object of a scene; a row adds the field name and the
// message. It also fits other objects whose first component is the faulty one, as long as they
// come first. It is built from kLevel, so it has to stay below it: constants of one file are
// initialised in order of declaration.
const std::string kUnitA = kLevel + "/objects/0/components/0/fields/";

// Far deeper than any stack could recurse: `open` and `close` around `inner`, `depth` times over.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close) {
    // Large enough that a reader or a destructor using one stack frame per level could run out of
    // stack. The text itself is built with plain loops, so the test does not depend on recursion.
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i) text += open;
    text += inner;
    for (int i = 0; i < kDepth; ++i) text += close;
    return text;
}
// Builds the repeated tail of a JSON pointer, for example "/children/0" 31 times. Zero times gives
// an empty text.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
// The error points at the first value on level 65, which gives the repeat counts in the table. The
// scene, "objects", the object, "components", the component, "fields" and "scores" are 7 levels,
// and 58 more make 65. "/objects/0" is on level 3 and each "/children/0" adds two, so 31 of them
// reach 65. In the build list "/scenes" is on level 2, and 63 more make 65.
const std::string kTooDeep = "nested deeper than 64 levels of arrays and objects";

// Each row reads: description, files, scene to load, expected errors. The error list is compared
// as a whole, so a row also fails on an extra message or a different order. Where a fault lies in
// an asset or template, the place that uses it comes first and the cause in the other file
// follows. A row may bring its own scenes/build.json, which replaces the default one, and the
// scene to load need not be "Level": two rows ask for a scene that the build list refuses.
std::vector<BadContent> Cases() {
    // Some rows look alike but cover different limits. 4294967296 does not fit a 32-bit integer,
    // 1e39 fits a double but not a float, and 1e400 does not even fit a double, so it gets its own
    // message. For templates that contain each other, the cycle is explained once, at the first
    // place it closes, although both files refer to each other twice; the second object then gets
    // just the line about its own use. An asset that refers to itself is reported at the outer
    // use, at the field inside the asset and finally as a cycle.
    return {
        {"malformed JSON",
         {{"scenes/Level.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n"}},
         "Level",
         {kLevel + "malformed JSON: [json.exception.parse_error.101] parse error at line 3, column 18: syntax error "
                   "while parsing object key - unexpected '}'; expected string literal"}},
        {"unknown component type",
         {Level(R"({"name": "A", "components": [{"type": "NoSuchThing"}]})")},
         "Level",
         {kLevel + "/objects/0/components/0/type: unknown component type \"NoSuchThing\""}},
        {"an asset type where a component belongs",
         {Level(R"({"name": "A", "components": [{"type": "ProbePreset"}]})")},
         "Level",
         {kLevel + "/objects/0/components/0/type: \"ProbePreset\" is not a component type"}},
        {"unknown asset type",
         {{"assets/Odd.json", R"({"type": "NoSuchAsset", "fields": {}})"},
          Level(UnitA(R"("preset": {"asset": "Odd"})"))},
         "Level",
         {kUnitA + "preset: the asset \"Odd\" does not load",
          "{root}/assets/Odd.json: /type: unknown asset type \"NoSuchAsset\""}},
        {"unknown field",
         {Level(UnitA(R"("helth": 3)"))},
         "Level",
         {kUnitA + "helth: unknown field \"helth\" of ProbeUnit"}},
        {"unknown key of an object",
         {Level(R"({"name": "A", "colour": "red"})")},
         "Level",
         {kLevel + "/objects/0/colour: unknown key \"colour\" of an object"}},
        {"unknown key of a scene file",
         {{"scenes/Level.json", R"({"objects": [], "lights": []})"}},
         "Level",
         {kLevel + "/lights: unknown key \"lights\" of a scene"}},
        {"unknown key of an asset file",
         {{"assets/Typo.json", R"({"type": "ProbePreset", "feilds": {"power": 3}})"},
          Level(UnitA(R"("preset": {"asset": "Typo"})"))},
         "Level",
         {kUnitA + "preset: the asset \"Typo\" does not load",
          "{root}/assets/Typo.json: /feilds: unknown key \"feilds\" of an asset"}},
        {"wrong value type",
         {Level(UnitA(R"("health": "ten")"))},
         "Level",
         {kUnitA + "health: expected an integer, got \"ten\""}},
        {"wrong value types deeper down",
         {Level(R"({"name": "Root", "children": [{"name": "First"}, {"name": "Second", "components": [
              {"type": "ProbeUnit", "fields": {"loadout": {"ammo": "many"}, "scores": [1, "two"], "offset": [1, 2],
               "tint": "#GG0000", "stance": 2, "target": "First"}}]}]})")},
         "Level",
         {kLevel + "/objects/0/children/1/components/0/fields/loadout/ammo: expected an integer, got \"many\"",
          kLevel + "/objects/0/children/1/components/0/fields/scores/1: expected an integer, got \"two\"",
          kLevel + "/objects/0/children/1/components/0/fields/offset: expected an array of 3 numbers, got [1,2]",
          kLevel + "/objects/0/children/1/components/0/fields/tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", "
                   "got \"#GG0000\"",
          kLevel + "/objects/0/children/1/components/0/fields/stance: expected one of \"Idle\", \"Guard\", \"Charge\" "
                   "(Stance), got 2",
          kLevel + "/objects/0/children/1/components/0/fields/target: expected {\"object\": \"path/to/object\"} or "
                   "null, got \"First\""}},
        {"integer out of range",
         {Level(UnitA(R"("health": 4294967296, "rank": -1, "loadout": {"ammo": 1e30})"))},
         "Level",
         {kUnitA + "health: expected an integer from -2147483648 to 2147483647, got 4294967296",
          kUnitA + "rank: expected an integer from 0 to 255, got -1",
          kUnitA + "loadout/ammo: expected an integer from -2147483648 to 2147483647, got 1e+30"}},
        {"bad enum name",
         {Level(UnitA(R"("stance": "Sleep")"))},
         "Level",
         {kUnitA + "stance: expected one of \"Idle\", \"Guard\", \"Charge\" (Stance), got \"Sleep\""}},
        {"reference to a missing object",
         {Level(R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "ProbeUnit", "fields": {
              "target": {"object": "A/C"}}}]})")},
         "Level",
         {kUnitA + "target: no object \"A/C\" in this file"}},
        {"reference to a component the object lacks",
         {Level(UnitA(R"("buddy": {"object": "Plain"})") + R"(, {"name": "Plain"})")},
         "Level",
         {kUnitA + "buddy: the object \"Plain\" has no ProbeUnit"}},
        {"reference to a missing asset",
         {Level(UnitA(R"("preset": {"asset": "Ghost"})"))},
         "Level",
         {kUnitA + "preset: no asset \"Ghost\""}},
        {"field naming a missing template",
         {Level(UnitA(R"("spawn": {"template": "Ghost"})"))},
         "Level",
         {kUnitA + "spawn: no template \"Ghost\""}},
        {"instance of a missing template",
         {Level(R"({"name": "A"}, {"template": "Ghost"})")},
         "Level",
         {kLevel + "/objects/1/template: no usable template \"Ghost\""}},
        {"ambiguous path",
         {Level(R"({"name": "Root", "children": [{"name": "Twin"}, {"name": "Twin"}], "components": [
              {"type": "ProbeUnit", "fields": {"target": {"object": "Root/Twin"}}}]})")},
         "Level",
         {kUnitA + "target: the path \"Root/Twin\" names 2 objects; give them unique names"}},
        {"asset of the wrong type",
         {{"assets/Heavy.json", R"({"type": "OtherPreset", "fields": {"weight": 2}})"},
          Level(UnitA(R"("preset": {"asset": "Heavy"})"))},
         "Level",
         {kUnitA + "preset: the asset \"Heavy\" is a OtherPreset, expected a ProbePreset"}},
        {"number beyond a double in an asset",
         {{"assets/Huge.json", R"({"type": "ProbePreset", "fields": {"power": 1e400}})"},
          Level(UnitA(R"("preset": {"asset": "Huge"})"))},
         "Level",
         {kUnitA + "preset: the asset \"Huge\" does not load",
          "{root}/assets/Huge.json: /fields/power: the number 1e400 is out of range"}},
        {"number beyond a double in a scene",
         {Level(UnitA(R"("scores": [1, -2e999])"))},
         "Level",
         {kUnitA + "scores/1: the number -2e999 is out of range"}},
        {"number beyond a float",
         {Level(UnitA(R"("speed": 1e39, "offset": [0, -1e300, 0])"))},
         "Level",
         {kUnitA + "speed: expected a number from -3.40282e+38 to 3.40282e+38, got 1e+39",
          kUnitA + "offset: expected an array of 3 numbers from -3.40282e+38 to 3.40282e+38, got [0,-1e+300,0]"}},
        {"arrays nested without end in a field",
         {Level(UnitA("\"scores\": " + Nested("[", "", "]")))},
         "Level",
         {kUnitA + "scores" + Repeat("/0", 58) + ": " + kTooDeep}},
        {"children nested without end",
         {Level(Nested(R"({"name": "A", "children": [)", R"({"name": "B"})", "]}"))},
         "Level",
         {kLevel + "/objects/0" + Repeat("/children/0", 31) + ": " + kTooDeep}},
        {"build list nested without end",
         {{"scenes/build.json", "{\"scenes\": " + Nested("[", "", "]") + "}"}, Level(R"({"name": "A"})")},
         "Level",
         {"{root}/scenes/build.json: /scenes" + Repeat("/0", 63) + ": " + kTooDeep}},
        {"template that contains itself",
         {{"templates/Loop.json",
           R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "Loop"}]}]})"},
          Level(R"({"template": "Loop"})")},
         "Level",
         {kLevel + "/objects/0/template: no usable template \"Loop\"",
          "{root}/templates/Loop.json: /children/0/children/0/template: the template \"Loop\" contains itself: Loop -> "
          "Loop"}},
        {"templates that contain each other, used twice",
         {{"templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}, {"template": "Pong"}]})"},
          {"templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}, {"template": "Ping"}]})"},
          Level(R"({"template": "Ping"}, {"template": "Pong"})")},
         "Level",
         {kLevel + "/objects/0/template: no usable template \"Ping\"",
          "{root}/templates/Pong.json: /children/0/template: the template \"Ping\" contains itself: Ping -> Pong -> "
          "Ping",
          kLevel + "/objects/1/template: no usable template \"Pong\""}},
        {"template named by a path",
         {Level(R"({"template": "../scenes/Level"})")},
         "Level",
         {kLevel + "/objects/0/template: no usable template \"../scenes/Level\""}},
        {"build list naming a path",
         {{"scenes/build.json", R"({"scenes": ["../Level"]})"}, Level(R"({"name": "A"})")},
         "../Level",
         {"{root}/scenes/build.json: /scenes/0: expected the name of a scene file in this folder, got \"../Level\""}},
        {"asset referring back to itself",
         {{"assets/Chain.json", R"({"type": "ProbePreset", "fields": {"next": {"asset": "Chain"}}})"},
          Level(UnitA(R"("preset": {"asset": "Chain"})"))},
         "Level",
         {kUnitA + "preset: the asset \"Chain\" does not load",
          "{root}/assets/Chain.json: /fields/next: the asset \"Chain\" does not load",
          "{root}/assets/Chain.json: the asset \"Chain\" refers back to itself"}},
        {"error inside a template",
         {{"templates/Bad.json",
           R"({"name": "Bad", "components": [{"type": "ProbeUnit", "fields": {"health": "ten"}}]})"},
          Level(R"({"template": "Bad"})")},
         "Level",
         {kLevel + "/objects/0/template: no usable template \"Bad\"",
          "{root}/templates/Bad.json: /components/0/fields/health: expected an integer, got \"ten\""}},
        {"error beside a good template instance",
         {{"templates/Good.json", R"({"name": "Good", "components": [{"type": "ProbeUnit"}],
              "children": [{"name": "GoodChild", "components": [{"type": "ProbeUnit"}]}]})"},
          Level(
              R"({"template": "Good"}, {"name": "B", "components": [{"type": "ProbeUnit", "fields": {"health": "ten"}}]})")},
         "Level",
         {kLevel + "/objects/1/components/0/fields/health: expected an integer, got \"ten\""}},
        {"duplicate scene in build.json",
         {{"scenes/build.json", R"({"scenes": ["Level", "Level"]})"}, Level(R"({"name": "A"})")},
         "Level",
         {"{root}/scenes/build.json: /scenes/1: the scene \"Level\" is listed twice"}},
        {"scene not in the build list",
         {Level(R"({"name": "A"})"), {"scenes/Elsewhere.json", R"({"objects": [{"name": "A"}]})"}},
         "Elsewhere",
         {"{root}/scenes/build.json: /scenes: the build lists no scene \"Elsewhere\""}},
        {"scene listed without a file", {}, "Level", {kLevel + "cannot read the file"}},
    };
}

// Loads the case's scene into a world holding one object, and checks the errors and that the world is as it was.
void CheckFailedLoad(const BadContent& c, const std::string& root) {
    // The world starts with one object of its own, so the checks below can tell "left alone" from
    // "emptied" or "replaced".
    World world;
    SceneObject& keeper = SceneObject::Create("Keeper");
    // The reference becomes empty if the unit is destroyed, so testing it after the load shows
    // whether Keeper survived.
    const Ref<ProbeUnit> keeperUnit(&keeper.AddComponent<ProbeUnit>());
    // Kept to compare addresses later: a new scene with the same content would not pass for the
    // old one.
    Scene& before = world.ActiveScene();
    // Drops what Keeper wrote while it was being created, so what the journal holds at the end
    // comes from the load and the step after it.
    Journal().clear();

    ErrorSink errors;
    // A load with any error returns false, including the row where one object is faulty and its
    // neighbour is a good template instance.
    EXPECT_FALSE(SceneManager::LoadSceneNow(c.scene, errors));
    std::vector<std::string> expected;
    // The temporary folder differs from run to run, so the table holds {root} and the real path is
    // put in here.
    for (const std::string& e : c.errors) expected.push_back(WithRoot(e, root));
    // The complete list in order, not a search for one message.
    EXPECT_EQ(Lines(errors), expected);

    // Exactly what was there: the one scene, its one object, nothing new awake or pending.
    ASSERT_EQ(world.LoadedSceneCount(), 1u);
    // LoadedScene(0) may be asked for because the ASSERT above has made sure that there is a
    // scene.
    ASSERT_EQ(&world.LoadedScene(0), &before);
    EXPECT_EQ(&world.ActiveScene(), &before);
    EXPECT_EQ(before.RootCount(), 1u);
    EXPECT_TRUE(keeperUnit);
    // Objects of a failed load must not have ended up in the persistent scene either.
    EXPECT_EQ(world.PersistentScene().RootCount(), 0u);
    // Checks the units that are alive anywhere, so an object created by the load and then
    // forgotten outside the scene lists is found too. Units in the prototype scene are allowed: a
    // good template read before the error may stay loaded for later use, as in the row with the
    // template Good.
    for (const ProbeUnit* unit : ProbeUnit::Live())
        EXPECT_TRUE(unit == keeperUnit.Get() || &unit->GetSceneObject().GetScene() == &world.PrototypeScene())
            << "left behind on " << unit->GetSceneObject().GetName();
    // Anything the failed load had left waiting would show itself in this step.
    world.Step(0.01f);
    // Keeper was already awake and its Start was still due, so that single entry is expected. An
    // Awake, OnEnable or Start from an object of the faulty scene would add another.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Keeper.Start"}));
}

// Every row runs in one test; SCOPED_TRACE adds the row's description to its failures, which tells
// them apart.
TEST(ContentErrors, EachFaultIsNamedWithFileAndPointerAndLeavesTheWorldAsItWas) {
    for (const BadContent& c : Cases()) {
        SCOPED_TRACE(c.what);
        CapturingSink log;
        // A new folder for each row, so files of an earlier row cannot satisfy or disturb a
        // reference in this one.
        TempDir dir;
        dir.Write("scenes/build.json", R"({"scenes": ["Level"]})");
        for (const auto& [path, text] : c.files) dir.Write(path, text);
        // Comes after the files are written and before CheckFailedLoad creates its World.
        UseContent(dir.Path());
        // A failed ASSERT in the helper leaves just the helper, so the cleanup below still runs
        // and the next row starts properly. The World is local to the helper and is gone by then
        // as well.
        CheckFailedLoad(c, dir.Path());
        ForgetContent();
        // The journal is shared by all tests, so entries left by this row must not reach the next
        // one.
        Journal().clear();
    }
}

class ContentErrorsInOneFile : public ContentTest {};

// Unlike the table, this starts from a scene that was loaded from a file, so it also covers the
// active scene's name and build index after a failure.
TEST_F(ContentErrorsInOneFile, AreReportedTogetherAndTheLoadedSceneStays) {
    // The order gives the build indexes: Home is 0 and Level is 1.
    Write("scenes/build.json", R"({"scenes": ["Home", "Level"]})");
    Write("scenes/Home.json", R"({"objects": [{"name": "Keeper", "components": [{"type": "ProbeUnit"}]}]})");
    Write("templates/Good.json", R"({"name": "Good", "components": [{"type": "ProbeUnit"}]})");
    // Five faults on different levels: two fields of A, a reference and an unknown type on C, and
    // an unknown key on D. The instance of Good between them is correct and must neither add a
    // message nor come to life.
    Write("scenes/Level.json", R"({"objects": [
        {"name": "A", "components": [{"type": "ProbeUnit", "fields": {"health": "ten", "title": 7}}]},
        {"template": "Good"},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "ProbeUnit", "fields": {"buddy": {"object": "Nope"}}},
                                                                {"type": "NoSuchThing"}]}]},
        {"name": "D", "extra": true}
    ]})");
    ErrorSink errors;
    // Printing the errors explains a failure here; without Home loaded, the rest of the test would
    // have no meaning.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home", errors)) << errors.ToString();
    Scene& home = world->ActiveScene();
    // Becomes empty if the second load destroys the object, which is checked below.
    const Ref<SceneObject> keeper(&home.GetRoot(0));
    // Taking the entries also empties the journal. Awake and OnEnable run during the load, while
    // Start waits for the first step, so it is still missing here.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Keeper.Awake", "Keeper.OnEnable"}));

    // The sink is the one already used for Home. Home left nothing in it, so the list below holds
    // the errors of Level alone.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", errors));
    // Pass one (objects and components) reports first, then pass two (fields), each in file order.
    EXPECT_EQ(Lines(errors), (std::vector<std::string>{
                                 Root("{root}/scenes/Level.json: /objects/2/children/0/components/1/type: unknown "
                                      "component type \"NoSuchThing\""),
                                 Root("{root}/scenes/Level.json: /objects/3/extra: unknown key \"extra\" of an object"),
                                 Root("{root}/scenes/Level.json: /objects/0/components/0/fields/health: expected an "
                                      "integer, got \"ten\""),
                                 Root("{root}/scenes/Level.json: /objects/0/components/0/fields/title: expected a "
                                      "text, got 7"),
                                 Root("{root}/scenes/Level.json: /objects/2/children/0/components/0/fields/buddy: no "
                                      "object \"Nope\" in this file"),
                             }));
    // A failed load must not move the current scene on: both the name and the index still belong
    // to Home.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);
    EXPECT_EQ(world->LoadedSceneCount(), 1u);
    // The same scene object as before, not Home loaded a second time.
    EXPECT_EQ(&world->ActiveScene(), &home);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(home.RootCount(), 1u);
    // Gives anything the failed load left pending the chance to run.
    Step();
    // Keeper's outstanding Start and nothing more: neither the units of A and C nor the instance
    // of Good has come to life.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Keeper.Start"}));
}

}  // namespace
}  // namespace contenttest
