// The world's finds answer from its component index when it settles them; every answer must be the one that
// the plain ordered walk gives, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The tag names a marker in the expected lists, so a case can state its result without holding
// pointers.
class Marker : public Component {
public:
    explicit Marker(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};
// A search for Marker has to return these too, while a search for SubMarker must leave plain
// markers out.
class SubMarker : public Marker {
public:
    using Marker::Marker;
};

// Runs an action as the engine lets go of it, when it can no longer be found.
class ReleasingMarker : public Marker {
public:
    using Marker::Marker;
    // Needs onRelease to be set before the component goes, since calling an empty std::function
    // throws.
    void ReleaseEngineLinks() override { onRelease(); }
    std::function<void()> onRelease;
};

// Scenes in load order, then the persistent scene; depth first, parents before children; an object being
// destroyed is passed over with everything under it.
template <typename T>
std::vector<T*> WalkedFinds(const World& world, bool includeInactive) {
    std::vector<T*> out;
    // A lambda has no name for itself inside its own body, so the walk is handed itself as an
    // argument in order to recurse.
    auto walk = [&](auto&& self, const SceneObject& o) -> void {
        if (o.IsBeingDestroyed()) return;
        // An inactive object is skipped but its children are still visited, each judged by its own
        // ActiveInHierarchy. The walk relies on GetComponents appending to out, not replacing what
        // is there.
        if (includeInactive || o.ActiveInHierarchy()) o.GetComponents(out);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) self(self, o.GetChild(i));
    };
    for (std::size_t s = 0; s < world.LoadedSceneCount(); ++s)
        for (std::size_t i = 0; i < world.LoadedScene(s).RootCount(); ++i) walk(walk, world.LoadedScene(s).GetRoot(i));
    // The persistent scene is not among the loaded ones and needs its own pass, which also puts
    // its finds last.
    for (std::size_t i = 0; i < world.PersistentScene().RootCount(); ++i) walk(walk, world.PersistentScene().GetRoot(i));
    return out;
}

template <typename T>
std::vector<std::string> Tags(const std::vector<T*>& found) {
    std::vector<std::string> tags;
    for (const T* m : found) tags.push_back(m->tag);
    return tags;
}

// Declared ahead because FindCase mentions the fixture and the fixture in turn takes FindCase as
// its parameter type.
class CoreIndexedFindTest;

struct FindCase {
    const char* name;
    // Builds the world and calls `check` at the moment the finds are compared (inside a hook, for some).
    std::function<void(CoreIndexedFindTest&, const std::function<void()>& check)> play;
    std::vector<std::string> active;  // the markers found without inactive objects, in order
    std::vector<std::string> all;     // and with them
};

// GoogleTest finds this by its argument type and prints the case's name on failure in place of the
// raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class CoreIndexedFindTest : public coretest::WorldTest, public ::testing::WithParamInterface<FindCase> {
public:
    // The cases build their worlds from outside the fixture.
    using WorldTest::calls;
    using WorldTest::world;

    SceneObject& Object(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent);
    }
    template <typename M = Marker>
    SceneObject& Marked(const std::string& name, std::initializer_list<const char*> tags, SceneObject* parent = nullptr) {
        SceneObject& o = Object(name, parent);
        for (const char* tag : tags) o.AddComponent<M>(tag);
        return o;
    }
    // A recorder on the object whose OnDestroy runs the action.
    void OnDestroyOf(SceneObject& o, std::function<void()> action) {
        // Runs the action in the middle of the destruction, when the object still exists but
        // already counts as being destroyed.
        o.AddComponent<coretest::Recorder>(calls, o.GetName()).actions["OnDestroy"] = std::move(action);
    }

    // Three answers are held against each other: the walk must match the hand-written tags, and
    // the world's finds must match the walk. A mistake in the walk therefore can't hide by
    // agreeing with the finds.
    void CompareWithTheWalk() {
        ++checks;
        for (bool includeInactive : {false, true}) {
            SCOPED_TRACE(includeInactive ? "with inactive objects" : "active objects only");
            const std::vector<Marker*> walked = WalkedFinds<Marker>(world, includeInactive);
            EXPECT_EQ(Tags(walked), includeInactive ? GetParam().all : GetParam().active);
            EXPECT_EQ(world.FindObjectsOfType<Marker>(includeInactive), walked);
            EXPECT_EQ(world.FindObjectOfType<Marker>(includeInactive), walked.empty() ? nullptr : walked.front());
            const std::vector<SubMarker*> walkedSub = WalkedFinds<SubMarker>(world, includeInactive);
            EXPECT_EQ(world.FindObjectsOfType<SubMarker>(includeInactive), walkedSub);
            EXPECT_EQ(world.FindObjectOfType<SubMarker>(includeInactive),
                      walkedSub.empty() ? nullptr : walkedSub.front());
        }
    }

    // Counts comparisons, because one that sits in a hook that is never called would otherwise
    // pass unseen.
    int checks = 0;
};

TEST_P(CoreIndexedFindTest, GivesWhatTheOrderedWalkGives) {
    GetParam().play(*this, [this] { CompareWithTheWalk(); });
    EXPECT_EQ(checks, 1);
}

// The rows stand after the fixture because their lambdas call its methods. Between them they put
// markers in inactive, dying, prototype and not yet attached places, and mix one or several in a
// world.
const FindCase kCases[] = {
    {"None",
     [](CoreIndexedFindTest& t, const auto& check) {
         t.Object("Plain").AddComponent<coretest::Recorder>(t.calls, "other");
         check();
     },
     {}, {}},
    {"OneActive",
     [](CoreIndexedFindTest& t, const auto& check) {
         t.Marked("A", {"a"});
         check();
     },
     {"a"}, {"a"}},
    {"OneInactive",
     [](CoreIndexedFindTest& t, const auto& check) {
         t.Marked("A", {"a"}).SetActive(false);
         check();
     },
     {}, {"a"}},
    {"OneUnderAnInactiveParent",
     [](CoreIndexedFindTest& t, const auto& check) {
         SceneObject& parent = t.Object("Parent");
         t.Marked("Child", {"child"}, &parent);
         parent.SetActive(false);
         check();
     },
     {}, {"child"}},
    {"OneDisabledComponentIsStillFound",
     [](CoreIndexedFindTest& t, const auto& check) {
         // Only the object's activity counts for a search, not whether the component is enabled.
         t.Marked("A", {"a"}).GetComponent<Marker>()->SetEnabled(false);
         check();
     },
     {"a"}, {"a"}},
    {"OneOnAnObjectBeingDestroyed",
     [](CoreIndexedFindTest& t, const auto& check) {
         SceneObject& dying = t.Marked("Dying", {"dying"});
         t.OnDestroyOf(dying, check);
         t.world.DestroyImmediate(&dying);
     },
     {}, {}},
    {"OneMadeUnderAnObjectBeingDestroyed",
     [](CoreIndexedFindTest& t, const auto& check) {
         SceneObject& dying = t.Object("Dying");
         // Late is created after the destruction of its parent began. The walk stops at Dying and
         // never reaches it, so the finds have to leave it out as well.
         t.OnDestroyOf(dying, [&t, &dying, check] {
             t.Marked("Late", {"late"}, &dying);
             check();
         });
         t.world.DestroyImmediate(&dying);
     },
     {}, {}},
    {"OneBeingRemovedFromItsObject",
     [](CoreIndexedFindTest& t, const auto& check) {
         auto& leaving = t.Object("A").AddComponent<ReleasingMarker>("leaving");
         // The object itself lives on; only the marker leaves. ReleaseEngineLinks calls check at a
         // moment when the marker must already be missing from the results.
         leaving.onRelease = check;
         t.world.DestroyImmediate(&leaving);
     },
     {}, {}},
    {"OneLeftBesideAnObjectBeingDestroyed",
     [](CoreIndexedFindTest& t, const auto& check) {
         t.Marked("Keep", {"keep"});
         SceneObject& dying = t.Marked("Dying", {"dying"});
         t.OnDestroyOf(dying, check);
         t.world.DestroyImmediate(&dying);
     },
     {"keep"}, {"keep"}},
    {"SeveralInSceneThenHierarchyOrder",
     [](CoreIndexedFindTest& t, const auto& check) {
         Scene& first = t.world.ActiveScene();
         Scene& second = t.world.CreateScene("Second");
         t.world.SetActiveScene(second);
         SceneObject& s2 = t.Marked("S2", {"s2"});
         // S2 was created first, but its scene comes second in load order, so s2 has to follow
         // everything under A and B.
         t.world.SetActiveScene(first);
         SceneObject& a = t.Marked("A", {"a1", "a2"});
         SceneObject& a1 = t.Marked("A1", {"a1.child"}, &a);
         t.Marked("A1x", {"a1.grandchild"}, &a1);
         t.Marked("A2", {"a2.child"}, &a);
         SceneObject& b = t.Object("B");
         t.Marked("Off", {"off"}, &b).SetActive(false);
         // The first scene is active at this point, yet the child ends up with its parent in the
         // second scene, as s2.child right after s2 shows.
         t.Marked("S2child", {"s2.child"}, &s2);
         t.world.DontDestroyOnLoad(t.Marked("Kept", {"kept"}));
         check();
     },
     {"a1", "a2", "a1.child", "a1.grandchild", "a2.child", "s2", "s2.child", "kept"},
     {"a1", "a2", "a1.child", "a1.grandchild", "a2.child", "off", "s2", "s2.child", "kept"}},
    {"OneActiveAmongInactiveOnes",
     [](CoreIndexedFindTest& t, const auto& check) {
         // The first marker in order is inactive, so the single find without inactive objects must
         // pass over off1 and return on.
         t.Marked("Off1", {"off1"}).SetActive(false);
         t.Marked("On", {"on"});
         t.Marked("Off2", {"off2"}).SetActive(false);
         check();
     },
     {"on"}, {"off1", "on", "off2"}},
    {"ADerivedOneFoundAsItsBase",
     [](CoreIndexedFindTest& t, const auto& check) {
         t.Marked<SubMarker>("Sub", {"sub"});
         check();
     },
     {"sub"}, {"sub"}},
    {"DerivedAndBaseOnesInHierarchyOrder",
     [](CoreIndexedFindTest& t, const auto& check) {
         SceneObject& root = t.Marked("Root", {"base1"});
         // Root and Next carry the base type and Sub the derived one, so a search for Marker has
         // to merge both types in hierarchy order.
         t.Marked<SubMarker>("Sub", {"sub"}, &root);
         t.Marked("Next", {"base2"});
         check();
     },
     {"base1", "sub", "base2"}, {"base1", "sub", "base2"}},
    {"OneAddedThenRemoved",
     [](CoreIndexedFindTest& t, const auto& check) {
         SceneObject& a = t.Marked("A", {"a"});
         t.world.DestroyImmediate(a.GetComponent<Marker>());
         // B goes the deferred way: Destroy leaves the removal to the step that follows, which has
         // to finish before the check.
         t.world.Destroy(&t.Marked("B", {"b"}));
         t.world.Step(coretest::kShortFrame);
         check();
     },
     {}, {}},
    {"OneLeftOfTwoAfterARemoval",
     [](CoreIndexedFindTest& t, const auto& check) {
         SceneObject& a = t.Marked("A", {"a", "a.second"});
         t.world.DestroyImmediate(a.GetComponents<Marker>().front());
         check();
     },
     {"a.second"}, {"a.second"}},
    {"OneSurvivingSceneChanges",
     [](CoreIndexedFindTest& t, const auto& check) {
         t.world.DontDestroyOnLoad(t.Marked("Kept", {"kept"}));
         check();
     },
     {"kept"}, {"kept"}},
    {"OneInAnUnloadedScene",
     [](CoreIndexedFindTest& t, const auto& check) {
         Scene& second = t.world.CreateScene("Second");
         SceneObject::CreateIn("Gone", second).AddComponent<Marker>("gone");
         t.world.UnloadScene(second);
         check();
     },
     {}, {}},
    {"OneAmongThePrototypes",
     [](CoreIndexedFindTest& t, const auto& check) {
         // Prototype is in neither the loaded scenes nor the persistent one, so no search may
         // return it, not even with inactive objects included.
         SceneObject::CreateIn("Prototype", t.world.PrototypeScene()).AddComponent<Marker>("prototype");
         check();
     },
     {}, {}},
    {"OneInASceneStillBuiltAside",
     [](CoreIndexedFindTest& t, const auto& check) {
         auto aside = std::make_unique<Scene>("Aside", 1);
         SceneObject::CreateIn("Aside", *aside).AddComponent<Marker>("aside");
         // Checked before AttachScene, while the local pointer still owns the scene and the world
         // doesn't list it.
         check();
         t.world.AttachScene(std::move(aside));
     },
     {}, {}},
    {"OneInASceneBuiltAsideOnceAttached",
     [](CoreIndexedFindTest& t, const auto& check) {
         auto aside = std::make_unique<Scene>("Aside", 1);
         SceneObject::CreateIn("Aside", *aside).AddComponent<Marker>("aside");
         // Handing over the scene makes the marker findable, although it was added before the
         // world had the scene.
         t.world.AttachScene(std::move(aside));
         check();
     },
     {"aside"}, {"aside"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CoreIndexedFindTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

}  // namespace
