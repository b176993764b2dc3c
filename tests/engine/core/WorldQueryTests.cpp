/*
 * Checks which objects and components the searches of a world and of a hierarchy find, and in what
 * order. Each test builds a small tree of recorders with readable tags, switches parts of it off
 * or destroys them, and compares the tags found. The active scene at the time of creation decides
 * where a new root goes, so the order of the SetActiveScene calls matters. The last test follows
 * what unloading a scene destroys and what it spares.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"

using namespace engine;
using coretest::Recorder;

namespace {

class CoreWorldQueryTest : public coretest::WorldTest {
protected:
    static std::vector<std::string> Tags(const std::vector<Recorder*>& found) {
        std::vector<std::string> tags;
        for (const Recorder* r : found) tags.push_back(r->Tag());
        return tags;
    }
};

TEST_F(CoreWorldQueryTest, FindObjectsOfTypeWalksScenesInLoadOrderThenHierarchyParentsFirst) {
    Scene& first = world.ActiveScene();
    Scene& second = world.CreateScene("Second");
    world.SetActiveScene(second);
    // Made before the objects of the first scene, yet listed after them below: scene order counts,
    // not age.
    SceneObject& s2root = Make("S2", {"s2"});
    world.SetActiveScene(first);
    SceneObject& a = Make("A", {"a1", "a2"});
    SceneObject& a1 = Make("A1", {"a1.child"}, &a);
    // A grandchild made before its uncle A2. It is listed first because the walk finishes one
    // branch before it starts the next; going level by level would put a2.child ahead.
    Make("A1x", {"a1.grandchild"}, &a1);
    Make("A2", {"a2.child"}, &a);
    SceneObject& b = Make("B", {"b"});
    SceneObject& off = Make("Off", {"off"}, &b);
    off.SetActive(false);
    // The first scene is active here, but a child belongs to the scene of its parent and is listed
    // with s2.
    Make("S2child", {"s2.child"}, &s2root);

    EXPECT_EQ(Tags(world.FindObjectsOfType<Recorder>()),
              (std::vector<std::string>{"a1", "a2", "a1.child", "a1.grandchild", "a2.child", "b", "s2", "s2.child"}));
    EXPECT_EQ(Tags(world.FindObjectsOfType<Recorder>(true)),
              (std::vector<std::string>{"a1", "a2", "a1.child", "a1.grandchild", "a2.child", "b", "off", "s2",
                                        "s2.child"}));
    EXPECT_EQ(world.FindObjectOfType<Recorder>()->Tag(), "a1");
    // The search by name passes over inactive objects as well.
    EXPECT_EQ(world.FindObject("Off"), nullptr);
    EXPECT_EQ(world.FindObject("S2child"), &s2root.GetChild(0));

    // Objects on their way out are no longer found.
    world.Destroy(&a);
    world.Step(coretest::kShortFrame);
    // The children went with A although only A was destroyed.
    EXPECT_EQ(Tags(world.FindObjectsOfType<Recorder>()), (std::vector<std::string>{"b", "s2", "s2.child"}));
}

TEST_F(CoreWorldQueryTest, ComponentLookupsUpAndDownTheHierarchySkipInactiveObjects) {
    SceneObject& root = Make("Root", {});
    SceneObject& off = Make("Off", {"off"}, &root);
    Make("UnderOff", {"underOff"}, &off);
    SceneObject& on = Make("On", {"on"}, &root);
    SceneObject& leaf = Make("Leaf", {}, &on);
    // UnderOff itself stays switched on, but below an inactive parent it counts as inactive too.
    off.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->Tag(), "on");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->Tag(), "off");
    EXPECT_EQ(Tags(root.GetComponentsInChildren<Recorder>()), std::vector<std::string>{"on"});
    EXPECT_EQ(Tags(root.GetComponentsInChildren<Recorder>(true)), (std::vector<std::string>{"off", "underOff", "on"}));
    // leaf has no recorder of its own, so the search goes on to its parent.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>()->Tag(), "on");
    // Starting at an inactive object finds nothing, not even its own component.
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(), nullptr);

    on.SetActive(false);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(true)->Tag(), "on");
    on.AddComponent<Recorder>(calls, "on2");
    // Components of one object come in the order they were added.
    EXPECT_EQ(Tags(leaf.GetComponentsInParent<Recorder>(true)), (std::vector<std::string>{"on", "on2"}));
}

TEST_F(CoreWorldQueryTest, UnloadingASceneDestroysItsObjectsAndKeepsTheOthers) {
    Scene& first = world.ActiveScene();
    Scene& second = world.CreateScene("Second");
    // Creating a scene does not make it active, so this object still goes into the first one.
    SceneObject& keep = Make("Keep", {"keep"});
    world.SetActiveScene(second);
    SceneObject& gone = Make("Gone", {"gone"});
    SceneObject& persistent = Make("Persistent", {"persistent"});
    // Takes the object out of the second scene, so the unload passes it by.
    world.DontDestroyOnLoad(persistent);
    // Plain references could not be tested after the unload, as gone is freed by then.
    Ref<SceneObject> goneRef(&gone), keepRef(&keep), persistentRef(&persistent);
    // Drops the calls recorded while the objects were set up, so that the next Take holds only
    // those of the unload.
    Take();

    world.UnloadScene(second);
    EXPECT_EQ(Take(), (coretest::Calls{"gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keepRef);
    EXPECT_TRUE(persistentRef);
    // The unloaded scene was the active one, so the world has to fall back to the one that is
    // left.
    EXPECT_EQ(&world.ActiveScene(), &first);
    EXPECT_EQ(world.LoadedSceneCount(), 1u);
}

}  // namespace
