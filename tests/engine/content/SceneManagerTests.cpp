// Switching scenes: at the end of the frame, old scene torn down before the new one wakes, survivors kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneManager.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

using Calls = std::vector<std::string>;

// Each test starts in the running scene Home with its two roots, Keeper at 0 and Porter at 1, and
// with an empty journal.
class SceneSwitch : public ContentTest {
protected:
    void SetUp() override {
        // The place in this list is the build index: Home 0, Arena 1, Shop 2. Broken is left out
        // here and is added by the test that needs it.
        Write("scenes/build.json", R"({"scenes": ["Home", "Arena", "Shop"]})");
        Write("scenes/Home.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "ProbeUnit"}]},
            {"name": "Porter", "components": [{"type": "ProbeUnit"}]}]})");
        Write("scenes/Arena.json", R"({"objects": [
            {"name": "Fighter", "components": [{"type": "ProbeUnit"}], "children": [
                {"name": "Aide", "components": [{"type": "ProbeUnit", "fields": {"target": {"object": "Fighter"}}}]}]}]})");
        Write("scenes/Shop.json", R"({"objects": [{"name": "Clerk", "components": [{"type": "ProbeUnit"}]}]})");
        Write("scenes/Broken.json", R"({"objects": [{"name": "Oops", "components": [{"type": "NoSuchThing"}]}]})");
        ErrorSink errors;
        // LoadSceneNow loads at once, without waiting for the end of a frame as LoadScene does. If
        // this assertion fails, the test body does not run.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Home", errors)) << errors.ToString();
        // One frame lets the Start hooks of Home run, and their entries are then dropped with the
        // rest. Otherwise they would show up in the first journal a test takes.
        Step();
        TakeJournal();
    }
};

TEST_F(SceneSwitch, LoadTakesEffectAtTheEndOfTheFrameTearingDownBeforeWaking) {
    // A Ref can be asked later whether its object still lives, which is needed for Keeper because
    // the switch destroys it. Porter survives, so a plain reference is enough.
    const Ref<SceneObject> keeper(&world->ActiveScene().GetRoot(0));
    SceneObject& porter = world->ActiveScene().GetRoot(1);
    world->DontDestroyOnLoad(porter);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);

    SceneManager::LoadScene("Arena");
    // The call only records the wish: until the frame ends, the old scene stays active, its
    // objects live and no hook runs.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
    EXPECT_TRUE(keeper);
    EXPECT_EQ(TakeJournal(), Calls{});

    Step();
    // The old scene is finished before the first new object wakes. Porter is missing from the list
    // because a survivor is neither disabled nor enabled again, and Start is missing because it
    // waits for the next frame.
    EXPECT_EQ(TakeJournal(), (Calls{"Keeper.OnDisable", "Keeper.OnDestroy", "Fighter.Awake", "Fighter.OnEnable",
                                    "Aide.Awake", "Aide.OnEnable"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Arena");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(world->LoadedSceneCount(), 1u);
    EXPECT_FALSE(keeper);
    // The survivor lives on in the persistent scene, untouched.
    ASSERT_EQ(world->PersistentScene().RootCount(), 1u);
    EXPECT_EQ(&world->PersistentScene().GetRoot(0), &porter);
    EXPECT_TRUE(porter.GetComponent<ProbeUnit>()->IsActiveAndEnabled());
    SceneObject& fighter = world->ActiveScene().GetRoot(0);
    // The reference inside the file leads to the newly built Fighter.
    EXPECT_EQ(fighter.GetChild(0).GetComponent<ProbeUnit>()->target.Get(), &fighter);

    Step();
    EXPECT_EQ(TakeJournal(), (Calls{"Fighter.Start", "Aide.Start"}));
}

TEST_F(SceneSwitch, LoadByBuildIndexAndUnknownIndexIsLogged) {
    EXPECT_EQ(SceneManager::SceneCount(), 3);
    EXPECT_EQ(SceneManager::BuildList(), (std::vector<std::string>{"Home", "Arena", "Shop"}));
    SceneManager::LoadScene(2);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 2);
    // Another frame lets the clerk's Start run before the journal is emptied; otherwise it would
    // appear in the checks of the loop below.
    Step();
    TakeJournal();

    // With three scenes the valid indices are 0 to 2, so 3 is the first one past the end and -1
    // lies just below the start.
    for (int index : {3, -1}) {
        log.Clear();
        SceneManager::LoadScene(index);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"No scene has the build index " + std::to_string(index) +
                                                         " (the build lists 3)."});
        // The error is logged by the call itself. The frame after it shows that no switch was left
        // waiting.
        Step();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop");
        EXPECT_EQ(TakeJournal(), Calls{});
    }
}

TEST_F(SceneSwitch, BadSceneAtTheEndOfTheFrameLogsEveryErrorAndTheCurrentOneStays) {
    Write("scenes/build.json", R"({"scenes": ["Home", "Arena", "Shop", "Broken"]})");
    // Reset comes after Home is loaded and does not unload it: its objects and its name are still
    // there in the checks below.
    SceneManager::Reset();
    const Ref<SceneObject> keeper(&world->ActiveScene().GetRoot(0));
    SceneManager::LoadScene("Broken");
    Step();
    // The first line says what happened to the switch, and the errors found in the file follow,
    // each with its place.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "The scene \"Broken\" did not load; the current scene stays.",
                                Root("{root}/scenes/Broken.json: /objects/0/components/0/type: unknown component type "
                                     "\"NoSuchThing\""),
                            }));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
    // The old scene is still whole, with no hook called, so the new file must have been found good
    // or bad before any teardown began.
    EXPECT_TRUE(keeper);
    EXPECT_EQ(TakeJournal(), Calls{});
}

TEST_F(SceneSwitch, ReloadingTheActiveSceneGivesFreshObjects) {
    const Ref<SceneObject> keeper(&world->ActiveScene().GetRoot(0));
    SceneManager::LoadScene("Home");
    Step();
    // The new scene has a Keeper too, but a Ref follows the object and not its name, so it does
    // not pass over to the new one.
    EXPECT_FALSE(keeper);
    // Teardown goes through the roots from last to first, while waking follows the order of the
    // file.
    EXPECT_EQ(TakeJournal(), (Calls{"Porter.OnDisable", "Porter.OnDestroy", "Keeper.OnDisable", "Keeper.OnDestroy",
                                    "Keeper.Awake", "Keeper.OnEnable", "Porter.Awake", "Porter.OnEnable"}));
    EXPECT_EQ(world->ActiveScene().RootCount(), 2u);
}

}  // namespace
}  // namespace contenttest
