/*
 * Pins down the exact order in which a world calls component hooks. Recorder components append a
 * line such as a.Start to the shared calls list; a test builds objects, steps the world or changes
 * something, and compares the expected list with Take(), which also empties the record. Actions
 * hung on a hook let a test create, destroy or throw in the middle of a pass. Outside a batch,
 * components awake and are enabled as they are added to an active object, start at the next step,
 * and run their per-frame hooks in creation order.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskScheduler.h"

using namespace engine;
using coretest::Calls;
using coretest::kShortFrame;
using coretest::Once;
using coretest::Recorder;

namespace {

class LifecycleTest : public coretest::WorldTest {};

// The note is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary string would be dead when it resumes.
Task NoteNextFrame(Calls* calls, std::string note) {
    co_await NextFrame();
    calls->push_back(note);
}

TEST_F(LifecycleTest, CreationAwakesAndEnablesEachComponentInTurnThenStartsOnceAtTheNextStep) {
    SceneObject& o = Make("O", {"a", "b"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    world.Step(kShortFrame);
    // Each phase finishes for all components before the next begins: b starts before a gets its
    // first Update.
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    // Added at run time to a live object: the same order, and the newcomer starts at the next step only.
    o.AddComponent<Recorder>(calls, "c");
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                             "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsAtTheNextFrame) {
    SceneObject& spawner = Make("Spawner", {"s"});
    world.Step(kShortFrame);
    Take();
    // Once limits this to a single run; otherwise the second step below would spawn another
    // object.
    Rec(spawner).actions["Update"] = Once([&] { Make("Spawned", {"n"}); });

    world.Step(kShortFrame);
    // n awakes in the middle of the pass but has not started, so it gets neither Update nor
    // LateUpdate in this frame.
    EXPECT_EQ(Take(), (Calls{"s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedOrEnabledDuringTheStartPhaseStartsAtTheNextStep) {
    SceneObject& first = Make("First", {"f"});
    SceneObject& late = Make("Late", {"l"});
    // Late has already awoken, so enabling it later gives l.OnEnable with no second Awake.
    Rec(late).SetEnabled(false);
    Rec(first).actions["Start"] = [&] {
        Make("Spawned", {"n"});
        Rec(late).SetEnabled(true);
    };
    Take();
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"f.Start", "n.Awake", "n.OnEnable", "l.OnEnable", "f.Update", "f.LateUpdate"}));
    world.Step(kShortFrame);
    // Two orders meet here. Starts follow the order in which components became ready, n before l,
    // while updates follow creation, where Late came before Spawned.
    EXPECT_EQ(Take(), (Calls{"n.Start", "l.Start", "f.Update", "l.Update", "n.Update", "f.LateUpdate", "l.LateUpdate",
                             "n.LateUpdate"}));
}

TEST_F(LifecycleTest, PerFrameHooksFollowCreationOrderNotHierarchyOrder) {
    SceneObject& first = Make("First", {"f1"});
    SceneObject& second = Make("Second", {"s1"});
    Make("Child", {"c1"}, &first);
    // f2 sits on the first object but is created last, so its hooks run after c1's. The first step
    // below is thrown away because it also holds the Start calls.
    first.AddComponent<Recorder>(calls, "f2");
    (void)second;
    Take();

    world.Step(kShortFrame);
    Take();
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"f1.Update", "s1.Update", "c1.Update", "f2.Update", "f1.LateUpdate", "s1.LateUpdate",
                             "c1.LateUpdate", "f2.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWaitForTheirFirstActivation) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    // Added to an inactive object, so even Awake is held back until the object is first active.
    parent.AddComponent<Recorder>(calls, "p");
    SceneObject& child = Make("Child", {"c"}, &parent);
    SceneObject& hidden = Make("Hidden", {"h"}, &child);
    hidden.SetActive(false);
    // Toggling a component of an inactive object calls nothing either.
    Rec(child).SetEnabled(false);
    Rec(child).SetEnabled(true);
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), Calls{});

    parent.SetActive(true);
    // Activation goes down the tree, parent before child, and stops at Hidden, whose own switch is
    // still off.
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_FALSE(hidden.ActiveInHierarchy());

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    // Never started: it was deactivated before the start phase came.
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), Calls{});

    // The second activation brings OnEnable but no Awake, which has already run. The Start that
    // was missed comes with the next step.
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));

    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsAtTheStartPhaseAfterItIsFirstEnabled) {
    SceneObject& o = SceneObject::Create("O");
    // Inactive first, so a can be disabled before its Awake; on an active object Awake and
    // OnEnable would run inside AddComponent.
    o.SetActive(false);
    Recorder& a = o.AddComponent<Recorder>(calls, "a");
    a.SetEnabled(false);
    o.AddComponent<Recorder>(calls, "b");

    o.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "b.Awake", "b.OnEnable"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"b.Start", "b.Update", "b.LateUpdate"}));

    a.SetEnabled(true);
    EXPECT_EQ(Take(), Calls{"a.OnEnable"});
    world.Step(kShortFrame);
    // a starts later than b yet updates before it, since it was created first.
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    a.SetEnabled(false);
    EXPECT_EQ(Take(), Calls{"a.OnDisable"});
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"b.Update", "b.LateUpdate"}));
    // Enabled again: no second Start.
    a.SetEnabled(true);
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledAndReenabledBeforeTheStartPhaseStartsOnce) {
    SceneObject& o = Make("O", {"a"});
    // The component is waiting to start when it is switched off and on; becoming ready twice must
    // not give two Starts.
    Rec(o).SetEnabled(false);
    Rec(o).SetEnabled(true);
    Take();
    world.Step(kShortFrame);
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesOnlyWhatIsEnabledAndActive) {
    SceneObject& root = Make("Root", {"r"});
    SceneObject& child = Make("Child", {"c1", "c2"}, &root);
    SceneObject& off = Make("Off", {"o"}, &root);
    off.SetActive(false);
    // Index 1 is c2, the object's second recorder. Being disabled already, it gets no OnDisable
    // below and no OnEnable when Root returns.
    Rec(child, 1).SetEnabled(false);
    Take();

    root.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"r.OnDisable", "c1.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // A child switched on under an inactive parent stays quiet.
    off.SetActive(true);
    EXPECT_EQ(Take(), Calls{});
    root.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.OnEnable", "c1.OnEnable", "o.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    SceneObject& off = SceneObject::Create("Off");
    off.SetActive(false);
    SceneObject& moving = Make("Moving", {"m"});
    Take();
    moving.SetParent(&off);
    EXPECT_EQ(Take(), Calls{"m.OnDisable"});
    moving.SetParent(nullptr);
    EXPECT_EQ(Take(), Calls{"m.OnEnable"});
}

TEST_F(LifecycleTest, FramePhasesRunInWorldStepOrder) {
    struct PhaseModule : WorldModule {
        Calls* calls;
        explicit PhaseModule(Calls& c) : calls(&c) {}
        void BeginFrame(World&) override { calls->push_back("module.BeginFrame"); }
        void FixedStep(World&, float) override { calls->push_back("module.FixedStep"); }
        void Render(World&) override { calls->push_back("module.Render"); }
        void EndFrame(World&) override { calls->push_back("module.EndFrame"); }
    } module(calls);
    // The module is a local of this test while the world belongs to the fixture and outlives it,
    // so it has to be removed again before the test returns.
    world.AddModule(module);
    world.Clock().SetFixedDeltaTime(0.02f);

    SceneObject& o = Make("O", {"o"});
    SceneObject& doomed = Make("Doomed", {"d"});
    doomed.SetActive(false);  // keeps its per-frame hooks out of the sequence; it is still destroyed at the end
    Take();
    Rec(o).actions["Update"] = Once([&] {
        // Destruction asked for here waits until after LateUpdate and comes before Render. d is
        // inactive by then, so it gets OnDestroy without OnDisable.
        world.Destroy(&doomed);
        world.AtEndOfFrame([&] { calls.push_back("endOfFrame"); });
        TaskScheduler::Run(NoteNextFrame(&calls, "task"));
    });

    // 0.05 s: two fixed steps, before the component has started (so without its FixedUpdate), 0.01 s left over.
    world.Step(0.05f);
    EXPECT_EQ(Take(), (Calls{"module.BeginFrame", "module.FixedStep", "module.FixedStep", "o.Start", "o.Update",
                             "o.LateUpdate", "d.OnDestroy", "module.Render", "endOfFrame", "module.EndFrame"}));
    // The 0.01 s left over plus this 0.01 s make one fixed step of 0.02 s. The component's
    // FixedUpdate comes before the module's FixedStep, and the task resumes between Update and
    // LateUpdate.
    world.Step(0.01f);
    EXPECT_EQ(Take(), (Calls{"module.BeginFrame", "o.FixedUpdate", "module.FixedStep", "o.Update", "task",
                             "o.LateUpdate", "module.Render", "module.EndFrame"}));
    world.RemoveModule(module);
}

// Modules made on first use inside another module's pass (the screen asked for during the UI's BeginFrame):
// enough of them to make the module list grow while it is walked, each joining the pass it was made in.
namespace {
// Each N is a type of its own, so the eight Extension calls in the test below make eight separate
// modules.
template <int N>
struct LateModule : WorldModule {
    explicit LateModule(World&) {}
    void BeginFrame(World&) override { ++began; }
    int began = 0;
};
}  // namespace

TEST_F(LifecycleTest, AModuleMadeDuringAPassJoinsItWithoutBreakingTheWalk) {
    struct Maker : WorldModule {
        void BeginFrame(World& w) override {
            if (made) return;
            made = true;
            w.Extension<LateModule<0>>();
            w.Extension<LateModule<1>>();
            w.Extension<LateModule<2>>();
            w.Extension<LateModule<3>>();
            w.Extension<LateModule<4>>();
            w.Extension<LateModule<5>>();
            w.Extension<LateModule<6>>();
            w.Extension<LateModule<7>>();
        }
        bool made = false;
    } maker;
    world.AddModule(maker);
    world.Step(0.01f);
    // Asking again returns the module made during the pass. Its count of 1 shows that it got
    // BeginFrame in that same step, and only once.
    EXPECT_EQ(world.Extension<LateModule<0>>().began, 1);
    EXPECT_EQ(world.Extension<LateModule<7>>().began, 1);
    world.RemoveModule(maker);
}

TEST(LifecycleFixedStepTest, FixedStepsFollowTheGameTimeAccumulator) {
    struct Case {
        float timeScale;
        std::vector<float> frames;
        int expectedFixedUpdates;
    };
    // The counts rest on the world's default fixed step and fit 0.02 s. In the third row 0.05 s
    // gives two steps and leaves 0.01 s, which with 0.03 s makes two more. At scale 0.5, 0.08 s is
    // 0.04 s of game time, again two steps.
    const Case cases[] = {
        {1.0f, {0.01f}, 0},
        {1.0f, {0.01f, 0.01f}, 1},
        {1.0f, {0.05f, 0.03f}, 4},
        {1.0f, {0.1f}, 5},
        {1.0f, {1.0f}, 16},  // the frame is clamped to 1/3 s
        {0.5f, {0.08f}, 2},
        {0.0f, {0.1f, 0.2f, 0.3f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.frames.size() << " frames");
        // Declared before the world and so destroyed after it, since recorders in the world write
        // to this list.
        Calls calls;
        CapturingSink log;
        World world;  // a fresh clock per case
        int fixed = 0;
        SceneObject::Create("O").AddComponent<Recorder>(calls, "o").actions["FixedUpdate"] = [&] { ++fixed; };
        // Start it in a frame of no game time first: FixedUpdate runs only after Start.
        world.Clock().SetTimeScale(0.0f);
        world.Step(kShortFrame);
        world.Clock().SetTimeScale(c.timeScale);
        for (float dt : c.frames) world.Step(dt);
        EXPECT_EQ(fixed, c.expectedFixedUpdates);
    }
}

struct DestroyCase {
    const char* name;
    bool immediate;
    int target;  // 0: the object before the destroyer in the pass, 1: itself, 2: the one after
    Calls frame;
    Calls nextFrame;
};

class LifecycleDestroyDuringUpdateTest : public coretest::WorldTest,
                                         public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(LifecycleDestroyDuringUpdateTest, DestroyedComponentIsNeverCalledAgain) {
    const DestroyCase& c = GetParam();
    // Created in this order, so the pass runs a, b, c and B's action falls in the middle of it.
    SceneObject* objects[] = {&Make("A", {"a"}), &Make("B", {"b"}), &Make("C", {"c"})};
    world.Step(kShortFrame);
    Take();
    SceneObject* victim = objects[c.target];
    Ref<Recorder> victimRef(&Rec(*victim));
    // B does the destroying in every case. With ImmediateSelf it destroys the component whose
    // Update is running, and the pass must still go on to c.
    Rec(*objects[1]).actions["Update"] = Once([&, victim] {
        if (c.immediate)
            world.DestroyImmediate(victim);
        else
            world.Destroy(victim);
    });

    world.Step(kShortFrame);
    EXPECT_EQ(Take(), c.frame);
    EXPECT_FALSE(victimRef);
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), c.nextFrame);
    EXPECT_TRUE(log.Errors().empty());
}

// An immediate victim loses whatever hooks it had still to get: a has already updated and misses
// only LateUpdate, while c misses Update too. A deferred victim finishes the frame and gets
// OnDisable and OnDestroy after the last LateUpdate.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, LifecycleDestroyDuringUpdateTest,
    ::testing::Values(
        DestroyCase{"ImmediateAhead", true, 0,
                    {"a.Update", "b.Update", "a.OnDisable", "a.OnDestroy", "c.Update", "b.LateUpdate", "c.LateUpdate"},
                    {"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}},
        DestroyCase{"ImmediateSelf", true, 1,
                    {"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "a.LateUpdate", "c.LateUpdate"},
                    {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        DestroyCase{"ImmediateBehind", true, 2,
                    {"a.Update", "b.Update", "c.OnDisable", "c.OnDestroy", "a.LateUpdate", "b.LateUpdate"},
                    {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        DestroyCase{"DeferredAhead", false, 0,
                    {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                     "a.OnDisable", "a.OnDestroy"},
                    {"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}},
        DestroyCase{"DeferredSelf", false, 1,
                    {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                     "b.OnDisable", "b.OnDestroy"},
                    {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        DestroyCase{"DeferredBehind", false, 2,
                    {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                     "c.OnDisable", "c.OnDestroy"},
                    {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestructionTakesChildrenDisablingFirstAndDestroyingOnlyWhatAwoke) {
    SceneObject& root = Make("Root", {"r1", "r2"});
    SceneObject& child = Make("Child", {"c"}, &root);
    SceneObject& sleeper = Make("Sleeper", {}, &child);
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(calls, "s");  // never awoken
    // r2 has awoken but is disabled, so below it gets OnDestroy without OnDisable.
    Rec(root, 1).SetEnabled(false);
    Ref<SceneObject> childRef(&child);
    Ref<Recorder> sleeperRef(&Rec(sleeper));
    Take();

    world.DestroyImmediate(&root);
    // The whole tree gets its OnDisable calls before the first OnDestroy. The sleeping s goes
    // without any call at all.
    EXPECT_EQ(Take(), (Calls{"r1.OnDisable", "c.OnDisable", "r1.OnDestroy", "r2.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(sleeperRef);
    EXPECT_THROW((void)childRef->GetName(), NullReferenceError);
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingASiblingFromOnDestroyCallsNothingTwice) {
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "the sibling was already notified" : "the sibling is still to come");
        SceneObject& o = Make("O", {"a", "b"});
        Recorder& a = Rec(o, 0);
        Recorder& b = Rec(o, 1);
        // With earlier set, b destroys a after a had its OnDestroy; otherwise a destroys b ahead
        // of its turn. Both must give the same list, with each hook once.
        Recorder& killer = earlier ? b : a;
        Recorder& victim = earlier ? a : b;
        killer.actions["OnDestroy"] = [&] { world.DestroyImmediate(&victim); };
        Take();
        world.DestroyImmediate(&o);
        EXPECT_EQ(Take(), (Calls{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    }
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForScaledTime) {
    SceneObject& o = Make("O", {});
    Ref<SceneObject> ref(&o);
    // Game time goes to 0.3, stays there at scale 0, then reaches 0.6, past the 0.5 s asked for.
    // Counted in real time, the object would be gone after the second step.
    world.Destroy(&o, 0.5f);
    world.Step(0.3f);
    EXPECT_TRUE(ref);
    world.Clock().SetTimeScale(0.0f);
    world.Step(0.3f);
    EXPECT_TRUE(ref);
    world.Clock().SetTimeScale(1.0f);
    world.Step(0.3f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheRestOfTheObject) {
    SceneObject& o = Make("O", {"a", "b"});
    world.Step(kShortFrame);
    Take();
    Ref<Recorder> a(&Rec(o, 0));
    world.DestroyImmediate(a.Get());
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(a);
    EXPECT_EQ(o.GetComponent<Recorder>()->Tag(), "b");
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"b.Update", "b.LateUpdate"}));
    EXPECT_THROW(world.DestroyImmediate(&o.GetTransform()), Failure);
}

TEST_F(LifecycleTest, BatchDefersAwakeAndEnableUntilItCloses) {
    {
        World::LifecycleBatch outer(world);
        SceneObject& root = Make("Root", {"r"});
        {
            World::LifecycleBatch inner(world);
            Make("Child", {"c"}, &root);
        }
        EXPECT_EQ(calls, Calls{});  // only the outermost batch releases the calls
        SceneObject& off = Make("Off", {"o"});
        // Switched off before the batch closes, so o never awakes, although its object was active
        // when the component was added.
        off.SetActive(false);
        Make("Second", {"s"});
        root.AddComponent<Recorder>(calls, "r2");
        EXPECT_EQ(calls, Calls{});
    }
    // Release goes by hierarchy: r2 was added last but follows r on the same object, ahead of c.
    // Start keeps that order in the next step, while Update returns to creation order, with r2 at
    // the end.
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable", "r2.Awake", "r2.OnEnable", "c.Awake", "c.OnEnable",
                             "s.Awake", "s.OnEnable"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"r.Start", "r2.Start", "c.Start", "s.Start", "r.Update", "c.Update", "s.Update",
                             "r2.Update", "r.LateUpdate", "c.LateUpdate", "s.LateUpdate", "r2.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchAlsoReleasesWhatWasActivatedOrEnabledInsideIt) {
    SceneObject& sleeping = SceneObject::Create("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>(calls, "s");
    SceneObject& off = SceneObject::Create("Off");
    off.SetActive(false);
    off.AddComponent<Recorder>(calls, "o").SetEnabled(false);
    // Activation awakes o but leaves it disabled, so the batch owes it only OnEnable; s has not
    // awoken yet and gets both calls.
    off.SetActive(true);
    Take();
    {
        World::LifecycleBatch batch(world);
        sleeping.SetActive(true);
        Rec(off).SetEnabled(true);
    }
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable", "o.OnEnable"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"s.Start", "o.Start", "s.Update", "o.Update", "s.LateUpdate", "o.LateUpdate"}));
}

// Hooks are read from the class: only what a class (or a base between it and Component) overrides is called.
class OnlyLate : public Component {
public:
    void LateUpdate() override {}
};
class UpdatingBase : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
// Overrides nothing itself, so its mask must come from the base that overrides Update.
class InheritsUpdate : public UpdatingBase {};

TEST_F(LifecycleTest, HookMaskComesFromTheOverridesOfTheClass) {
    SceneObject& o = SceneObject::Create("O");
    EXPECT_EQ(o.AddComponent<OnlyLate>().HookMask(), kHookLateUpdate);
    InheritsUpdate& inherits = o.AddComponent<InheritsUpdate>();
    EXPECT_EQ(inherits.HookMask(), kHookUpdate);
    EXPECT_EQ(o.GetTransform().HookMask(), 0);
    // The mask holds only the per-frame hooks: Recorder also receives Awake, Start and others, and
    // none of them adds a bit.
    EXPECT_EQ(o.AddComponent<Recorder>(calls, "r").HookMask(), kHookUpdate | kHookFixedUpdate | kHookLateUpdate);
    world.Step(kShortFrame);
    world.Step(kShortFrame);
    EXPECT_EQ(inherits.updates, 2);
}

struct FailingHookCase {
    const char* hook;
    Calls expected;
};

class LifecycleFailureTest : public coretest::WorldTest, public ::testing::WithParamInterface<FailingHookCase> {};

TEST_P(LifecycleFailureTest, FailureInAHookIsLoggedAndTheNextComponentStillRuns) {
    const FailingHookCase& c = GetParam();
    SceneObject& o = SceneObject::Create("Thrower");
    Recorder& a = o.AddComponent<Recorder>(calls, "a");
    a.actions[c.hook] = [] { throw Failure("boom"); };
    Make("Other", {"b"});
    world.Step(kShortFrame);
    world.Step(kShortFrame);
    Calls all = Take();
    Calls relevant;
    // The dot matters: without it, filtering for Update would also pick up a.LateUpdate.
    for (const std::string& call : all)
        if (call.ends_with(std::string(".") + c.hook)) relevant.push_back(call);
    EXPECT_EQ(relevant, c.expected);
    // Stops the test here if nothing was logged, as front() on an empty vector is undefined.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().front(), "boom (in Recorder on Thrower)");
}

// Update and LateUpdate run in both steps even after a failure, so a throwing component stays in
// the pass. Start appears once for each component: a failed Start is not tried again.
INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleFailureTest,
                         ::testing::Values(FailingHookCase{"Start", {"a.Start", "b.Start"}},
                                           FailingHookCase{"Update", {"a.Update", "b.Update", "a.Update", "b.Update"}},
                                           FailingHookCase{"LateUpdate",
                                                           {"a.LateUpdate", "b.LateUpdate", "a.LateUpdate",
                                                            "b.LateUpdate"}}),
                         [](const auto& info) { return std::string(info.param.hook); });

TEST_F(LifecycleTest, FailureInAwakeStillEnablesAndLetsLaterComponentsAwake) {
    SceneObject& o = SceneObject::Create("O");
    // Keeps Awake from running inside AddComponent, before the action that throws has been set.
    o.SetActive(false);
    o.AddComponent<Recorder>(calls, "a").actions["Awake"] = [] { throw Failure("no"); };
    o.AddComponent<Recorder>(calls, "b");
    o.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"no (in Recorder on O)"});
}

}  // namespace
