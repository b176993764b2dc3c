// Templates: dormant prototypes loaded once, and their instances inside scene files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

using Calls = std::vector<std::string>;

// SetUp only writes files. A template is loaded when something first asks for it, so a test can
// add its own files before that.
class TemplateLoading : public ContentTest {
protected:
    void SetUp() override {
        Write("scenes/build.json", R"({"scenes": ["Level"]})");
        Write("templates/Squad.json", R"({"name": "Squad", "components": [
                {"type": "ProbeUnit", "fields": {"target": {"object": "Squad/Scout"}}}],
            "children": [{"name": "Scout", "transform": {"position": [0, 0, 2]}, "components": [{"type": "ProbeUnit"}]}]})");
    }
};

TEST_F(TemplateLoading, ARequiredPrototypeIsFoundOrNamedInTheFailure) {
    TemplateRef squad;
    squad.name = "Squad";
    // The argument is not a template name: it says what the caller wants the template for, and
    // appears in the message of a failure, as "decal" does below.
    EXPECT_EQ(squad.RequirePrototype("squad").GetName(), "Squad");
    TemplateRef missing;
    missing.name = "Nobody";
    try {
        missing.RequirePrototype("decal");
        // Reached only if no exception was thrown; without this line a missing throw would let the
        // test pass.
        FAIL() << "a missing template gave a prototype";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "the decal template \"Nobody\" is missing");
    }
}

TEST_F(TemplateLoading, PrototypeIsBuiltOnceAndNeverRuns) {
    ErrorSink errors;
    Template* squad = ContentLibrary::Get().FindTemplate("Squad", errors);
    ASSERT_NE(squad, nullptr) << errors.ToString();
    // The same pointer, not just an equal template: the second request must not build another
    // prototype.
    EXPECT_EQ(ContentLibrary::Get().FindTemplate("Squad", errors), squad);
    EXPECT_TRUE(errors.Empty());
    SceneObject* prototype = squad->Prototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(&prototype->GetScene(), &world->PrototypeScene());
    // The prototype itself is held inactive, so its state cannot tell whether the template's root
    // was meant to be active. rootActive keeps that answer.
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    EXPECT_TRUE(squad->rootActive);
    // Start comes a frame after Awake for objects of a live scene, so two frames would be enough
    // to show either hook if the prototype took part.
    Step(2);
    EXPECT_EQ(TakeJournal(), Calls{});
    // Searches of the world must pass over prototypes, or game code could pick one up in place of
    // a real instance.
    EXPECT_EQ(world->FindObject("Squad"), nullptr);
    EXPECT_EQ(world->FindObjectOfType<ProbeUnit>(true), nullptr);
    EXPECT_EQ(ContentLibrary::Get().FindTemplate("Nothing", errors), nullptr);
}

TEST_F(TemplateLoading, InstancesInASceneTakeTheirOverridesAndCanBeReferredInto) {
    // Spotter refers to an object inside one instance and to the root of another, by the names
    // given here and not by the template's name Squad.
    Write("scenes/Level.json", R"({"objects": [
        {"template": "Squad", "name": "Alpha", "layer": 2, "transform": {"position": [7, 0, 0]}},
        {"template": "Squad", "name": "Beta", "active": false},
        {"name": "Spotter", "components": [{"type": "ProbeUnit", "fields": {
            "target": {"object": "Alpha/Scout"}, "buddy": {"object": "Beta"}}}]}]})");
    ErrorSink errors;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level", errors)) << errors.ToString();
    Scene& scene = world->ActiveScene();
    ASSERT_EQ(scene.RootCount(), 3u);
    SceneObject& alpha = scene.GetRoot(0);
    SceneObject& beta = scene.GetRoot(1);
    EXPECT_EQ(alpha.GetName(), "Alpha");
    EXPECT_EQ(alpha.GetLayer(), 2);
    EXPECT_EQ(alpha.GetTransform().Position(), Vector3(7.0f, 0.0f, 0.0f));
    // Scout sits at (0, 0, 2) under its root. With Alpha moved to (7, 0, 0) it stands at (7, 0, 2)
    // in the world, so the override moves the child along.
    EXPECT_EQ(alpha.GetChild(0).GetTransform().Position(), Vector3(7.0f, 0.0f, 2.0f));
    // Each instance's target is its own Scout, not the prototype's and not that of the other
    // instance.
    EXPECT_EQ(alpha.GetComponent<ProbeUnit>()->target.Get(), &alpha.GetChild(0));
    EXPECT_EQ(beta.GetComponent<ProbeUnit>()->target.Get(), &beta.GetChild(0));
    EXPECT_FALSE(beta.ActiveSelf());
    const ProbeUnit& spotter = *scene.GetRoot(2).GetComponent<ProbeUnit>();
    EXPECT_EQ(spotter.target.Get(), &alpha.GetChild(0));
    // The path names only the object Beta, yet the field holds that object's ProbeUnit, because
    // buddy refers to a component.
    EXPECT_EQ(spotter.buddy.Get(), beta.GetComponent<ProbeUnit>());
    // Loaded as a whole: parents before children, the inactive instance asleep.
    EXPECT_EQ(TakeJournal(), (Calls{"Alpha.Awake", "Alpha.OnEnable", "Scout.Awake", "Scout.OnEnable", "Spotter.Awake",
                                    "Spotter.OnEnable"}));
}

TEST_F(TemplateLoading, InstanceTakesOnlyObjectKeys) {
    // Both lists are empty and still refused: it is the presence of the key that counts, not what
    // it holds.
    Write("scenes/Level.json", R"({"objects": [{"template": "Squad", "components": [], "children": []}]})");
    ErrorSink errors;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", errors));
    const std::string message = "a template instance takes only name, active, layer and transform";
    // One error per forbidden key shows that the check goes on after the first one.
    EXPECT_EQ(Lines(errors), (std::vector<std::string>{
                                 Root("{root}/scenes/Level.json: /objects/0/components: " + message),
                                 Root("{root}/scenes/Level.json: /objects/0/children: " + message),
                             }));
}

TEST_F(TemplateLoading, TemplateMayReferToItsOwnTemplateThroughAField) {
    // A splitter spawns more of itself: naming its own template is a reference, not containment.
    Write(
        "templates/Splitter.json",
        R"({"name": "Splitter", "components": [{"type": "ProbeUnit", "fields": {"spawn": {"template": "Splitter"}}}]})");
    ErrorSink errors;
    // The field names Splitter while Splitter itself is still being loaded, so reading it must not
    // start another load of the same file.
    Template* splitter = ContentLibrary::Get().FindTemplate("Splitter", errors);
    ASSERT_NE(splitter, nullptr) << errors.ToString();
    EXPECT_TRUE(errors.Empty());
    SceneObject& first = Instantiate(*splitter);
    Template* spawn = first.GetComponent<ProbeUnit>()->spawn.Get();
    // The instance's field leads back to the one loaded template, not to a copy, so the second
    // instance is made from the same prototype as the first.
    EXPECT_EQ(spawn, splitter);
    ASSERT_NE(spawn, nullptr);
    SceneObject& second = Instantiate(*spawn);
    EXPECT_EQ(second.GetComponent<ProbeUnit>()->spawn.Get(), splitter);
}

TEST_F(TemplateLoading, TemplateRefFindsItsTemplateAgainInANewWorld) {
    Write("scenes/Level.json", R"({"objects": [{"name": "Gate", "components": [
        {"type": "ProbeUnit", "fields": {"spawn": {"template": "Squad"}}}]}]})");
    ErrorSink errors;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level", errors)) << errors.ToString();
    // A copy, because the component that holds the original goes down with the old world.
    TemplateRef ref = world->ActiveScene().GetRoot(0).GetComponent<ProbeUnit>()->spawn;
    // Finds the template once in the old world, so that the reference has already been used when
    // that world goes away.
    ASSERT_NE(ref.Get(), nullptr);

    // The prototype belonged to the old world; the reference keeps its name and builds it anew.
    world.reset();
    // The old world is already gone at this point. Assigning the new one directly, without the
    // reset, would build it while the old one still existed.
    world = std::make_unique<World>();
    Template* fresh = ref.Get();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->Prototype(), nullptr);
    EXPECT_EQ(&fresh->Prototype()->GetScene(), &world->PrototypeScene());
    EXPECT_EQ(Instantiate(*fresh).GetChild(0).GetName(), "Scout");
}

// A load that fails deep inside makes each file around it fail too, and the whole chain is
// reported.
TEST_F(TemplateLoading, TemplatesNestedInOneAnotherBeyondTheLimitAreAnErrorNotARecursion) {
    // T0 holds T1, which holds T2, and so on: more templates inside one another than the limit allows.
    constexpr std::size_t kChain = ContentLibrary::kMaxNestedLoads + 6;
    // The raw strings are cut around the numbers: for i = 0 the file T0.json reads {"name": "T0",
    // "children": [{"template": "T1"}]}.
    for (std::size_t i = 0; i < kChain; ++i)
        Write("templates/T" + std::to_string(i) + ".json",
              R"({"name": "T)" + std::to_string(i) + R"(", "children": [{"template": "T)" + std::to_string(i + 1) +
                  "\"}]}");
    // The chain ends in a valid template without children, so it is finite and free of cycles, and
    // depth alone can make it fail.
    Write("templates/T" + std::to_string(kChain) + ".json", R"({"name": "End"})");
    Write("scenes/Level.json", R"({"objects": [{"template": "T0"}]})");
    ErrorSink errors;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", errors));
    const std::vector<std::string> lines = Lines(errors);
    // With a limit of 64 that makes 66 lines: one for the scene, one for each of T0 to T63 whose
    // child is unusable, and one for T64, the first file past the limit.
    ASSERT_EQ(lines.size(), ContentLibrary::kMaxNestedLoads + 2);
    EXPECT_EQ(lines.front(), Root("{root}/scenes/Level.json: /objects/0/template: no usable template \"T0\""));
    // The numbers are written out here, so a change of kMaxNestedLoads needs a change of this
    // line.
    EXPECT_EQ(lines.back(), Root("{root}/templates/T64.json: templates and assets nest deeper than 64 files"));
    // Neither the scene nor the prototype scene may keep objects from the failed load.
    EXPECT_EQ(world->ActiveScene().RootCount(), 0u);
    EXPECT_EQ(world->PrototypeScene().RootCount(), 0u);
}

}  // namespace
}  // namespace contenttest
