/*
 * Runs small coroutines on the world's task scheduler and checks what they write into a shared
 * list of calls. World::Step() plays one frame, in which waiting routines resume between Update
 * and LateUpdate. Take() hands over the notes gathered so far and empties the list, so an
 * expectation covers just the steps since the previous Take(). Trackers held in the routines'
 * frames add a note when those frames are destroyed, which makes a release visible even for a
 * routine that never finishes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/tasks/TaskScheduler.h"

using namespace engine;
using coretest::Calls;
using coretest::kShortFrame;
using coretest::Once;
using coretest::Recorder;

namespace {

// Notes its own end: shows that a routine's frame (and what it holds) was released.
struct Tracker {
    // Not owned: the list must outlive any routine holding a tracker, because the destructor
    // writes to it.
    Calls* calls;
    std::string name;
    ~Tracker() { calls->push_back(name + ".released"); }
};

// The name is taken by value so that it is copied into the coroutine's frame; a reference to the
// caller's temporary would dangle after the first wait. Calling this runs none of the body:
// "begin" is noted once the scheduler starts the task.
Task Steps(Calls* calls, std::string name, int frames) {
    Tracker tracker{calls, name};
    calls->push_back(name + ".begin");
    for (int i = 1; i <= frames; ++i) {
        co_await NextFrame();
        calls->push_back(name + "." + std::to_string(i));
    }
}

class TaskTest : public coretest::WorldTest {};

TEST_F(TaskTest, RunGoesUpToTheFirstWaitAndNextFrameResumesBetweenUpdateAndLateUpdate) {
    SceneObject& o = Make("O", {"o"});
    // Uses up the object's first frame with its Start, so the frames below show only Update and
    // LateUpdate.
    world.Step(kShortFrame);
    Take();

    TaskScheduler::Run(Steps(&calls, "t", 2));
    EXPECT_EQ(Take(), Calls{"t.begin"});
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"o.Update", "t.1", "o.LateUpdate"}));
    world.Step(kShortFrame);
    // The second resume runs off the end of the routine, so its frame is released within the same
    // task phase, before LateUpdate.
    EXPECT_EQ(Take(), (Calls{"o.Update", "t.2", "t.released", "o.LateUpdate"}));
    EXPECT_EQ(world.Tasks().WaitingCount(), 0u);

    // Started inside the frame, before or after the task phase: the wait is over the next frame, not this one.
    Rec(o).actions["Update"] = Once([&] { TaskScheduler::Run(Steps(&calls, "fromUpdate", 1)); });
    Rec(o).actions["LateUpdate"] = Once([&] { TaskScheduler::Run(Steps(&calls, "fromLate", 1)); });
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"o.Update", "fromUpdate.begin", "o.LateUpdate", "fromLate.begin"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"o.Update", "fromUpdate.1", "fromUpdate.released", "fromLate.1", "fromLate.released",
                             "o.LateUpdate"}));
}

Task WaitThenNote(Calls* calls, int kind, double seconds) {
    if (kind == 0) co_await Seconds{seconds};
    if (kind == 1) co_await RealSeconds{seconds};
    calls->push_back("done");
}

TEST(TaskWaitTest, SecondsFollowGameTimeAndRealSecondsRealTime) {
    struct Case {
        const char* name;
        int kind;  // 0: Seconds, 1: RealSeconds
        double seconds;
        float timeScale;
        float frame;
        int framesUntilDone;  // 0: never within the frames stepped
    };
    // At half speed a frame of 0.1 adds 0.05 game seconds, so 0.5 takes ten frames. RealSeconds
    // ignores the scale and needs five in all three of its cases.
    const Case cases[] = {
        {"game time", 0, 0.5, 1.0f, 0.1f, 5},
        {"game time, half speed", 0, 0.5, 0.5f, 0.1f, 10},
        {"game time, frozen", 0, 0.5, 0.0f, 0.1f, 0},
        {"zero seconds wait one frame", 0, 0.0, 1.0f, 0.1f, 1},
        {"real time", 1, 0.5, 1.0f, 0.1f, 5},
        {"real time, frozen game", 1, 0.5, 0.0f, 0.1f, 5},
        {"real time, half speed", 1, 0.5, 0.5f, 0.1f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world and so destroyed after it: in the frozen case the routine is
        // still waiting when the world goes, and it points to this list.
        Calls calls;
        CapturingSink log;
        World world;
        world.Clock().SetTimeScale(c.timeScale);
        TaskScheduler::Run(WaitThenNote(&calls, c.kind, c.seconds));
        int doneAt = 0;
        // Stops at the first frame that leaves a note. If twenty pass without one, doneAt stays 0,
        // which the table uses for "never".
        for (int frame = 1; frame <= 20 && doneAt == 0; ++frame) {
            world.Step(c.frame);
            if (!calls.empty()) doneAt = frame;
        }
        EXPECT_EQ(doneAt, c.framesUntilDone);
    }
}

// Has no end of its own, so its "released" note can only mean that something outside destroyed the
// frame.
Task Bound(Calls* calls, std::string name) {
    Tracker tracker{calls, name};
    for (int i = 1;; ++i) {
        co_await NextFrame();
        calls->push_back(name + "." + std::to_string(i));
    }
}

TEST_F(TaskTest, BoundRoutineStopsForGoodWhenItsObjectLeavesTheActiveHierarchy) {
    struct Case {
        const char* name;
        void (*interrupt)(World&, SceneObject& parent, SceneObject& owner, Component& component);
        Calls seen;  // over the next three frames
    };
    // The bound routine is released at the first task phase after the interruption without running again;
    // the free one goes on.
    const Calls stoppedAtOnce{"bound.released", "free.2", "free.3", "free.4"};
    const Case cases[] = {
        {"deactivated and reactivated at once",
         [](World&, SceneObject&, SceneObject& o, Component&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         stoppedAtOnce},
        {"parent deactivated and reactivated",
         [](World&, SceneObject& p, SceneObject&, Component&) {
             p.SetActive(false);
             p.SetActive(true);
         },
         stoppedAtOnce},
        {"object destroyed", [](World& w, SceneObject&, SceneObject& o, Component&) { w.DestroyImmediate(&o); },
         stoppedAtOnce},
        {"component destroyed", [](World& w, SceneObject&, SceneObject&, Component& c) { w.DestroyImmediate(&c); },
         stoppedAtOnce},
        // Still there in the next frame's task phase: destruction waits for the end of that frame.
        {"object destroyed at the end of the frame",
         [](World& w, SceneObject&, SceneObject& o, Component&) { w.Destroy(&o); },
         {"bound.2", "free.2", "bound.released", "free.3", "free.4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = SceneObject::Create("Parent");
        SceneObject& owner = Make("Owner", {}, &parent);
        Component& component = owner.AddComponent<Recorder>(calls, "r");
        TaskScheduler::RunBound(component, Bound(&calls, "bound"));
        // An unbound copy of the same routine serves as the control: it must keep counting
        // whatever happens to the owner.
        TaskScheduler::Run(Bound(&calls, "free"));
        world.Step(kShortFrame);
        Take();
        c.interrupt(world, parent, owner, component);
        for (int i = 0; i < 3; ++i) world.Step(kShortFrame);
        Calls seen = Take();
        // The recorder that acts as owner also notes its own hooks under "r."; they vary with the
        // kind of interruption and are not under test here.
        std::erase_if(seen, [](const std::string& s) { return s.starts_with("r."); });
        EXPECT_EQ(seen, c.seen);
        // The free routine would otherwise run on into the next case. The Take() after the cleanup
        // drops the release and teardown notes this causes.
        world.Tasks().KillAll();
        world.DestroyImmediate(&parent);
        Take();
    }
}

TEST_F(TaskTest, BoundRoutineKeepsRunningWhileItsObjectStaysActive) {
    SceneObject& o = Make("O", {"r"});
    Rec(o).SetEnabled(false);  // disabling the component alone does not stop its routines
    Take();
    TaskScheduler::RunBound(Rec(o), Steps(&calls, "bound", 2));
    world.Step(kShortFrame);
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"bound.begin", "bound.1", "bound.2", "bound.released"}));

    // An owner that is not active never runs the routine at all.
    o.SetActive(false);
    TaskScheduler::RunBound(Rec(o), Steps(&calls, "inactive", 1));
    world.Step(kShortFrame);
    // Not even "inactive.begin" appears: the task is dropped before its body starts, and nothing
    // is left waiting.
    EXPECT_EQ(Take(), Calls{});
    EXPECT_EQ(world.Tasks().WaitingCount(), 0u);
}

Task LongWait(Calls* calls, std::string name) {
    Tracker tracker{calls, name};
    // If the wait ever ran out, a "done" note would precede the release; its absence shows that
    // the routine was cut off in the middle of the wait.
    co_await Seconds{10.0};
    calls->push_back(name + ".done");
}

TEST_F(TaskTest, BoundRoutineInALongWaitIsReleasedAtTheNextTaskPhase) {
    SceneObject& o = Make("O", {"r"});
    world.Step(kShortFrame);
    TaskScheduler::RunBound(Rec(o), LongWait(&calls, "bound"));
    o.SetActive(false);
    o.SetActive(true);
    Take();
    // Released then, not when ten seconds have passed: what its frame holds goes with it.
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"r.Update", "bound.released", "r.LateUpdate"}));
}

Task Child(Calls* calls, bool fail) {
    calls->push_back("child.begin");
    co_await NextFrame();
    if (fail) throw Failure("child failed");
    calls->push_back("child.end");
}

Task Parent(Calls* calls, bool childFails) {
    calls->push_back("parent.begin");
    // The try block spans a suspension, so the child's failure is caught a frame later, when the
    // parent resumes. The following wait stands outside the handler because C++ forbids co_await
    // inside a catch block.
    try {
        co_await Child(calls, childFails);
        calls->push_back("parent.after");
    } catch (const Failure& f) {
        calls->push_back(std::string("parent.caught ") + f.what());
    }
    co_await NextFrame();
    calls->push_back("parent.end");
}

TEST_F(TaskTest, AwaitingATaskContinuesAfterItAndReceivesItsFailure) {
    TaskScheduler::Run(Parent(&calls, false));
    EXPECT_EQ(Take(), (Calls{"parent.begin", "child.begin"}));
    world.Step(kShortFrame);
    // The parent carries on in the same task phase in which the child ends, without losing a
    // frame.
    EXPECT_EQ(Take(), (Calls{"child.end", "parent.after"}));
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), Calls{"parent.end"});

    TaskScheduler::Run(Parent(&calls, true));
    world.Step(kShortFrame);
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"parent.begin", "child.begin", "parent.caught child failed", "parent.end"}));
    // A failure that an awaiting routine catches counts as handled and is not logged.
    EXPECT_TRUE(log.Errors().empty());
}

Task Failing(Calls* calls) {
    calls->push_back("failing.begin");
    co_await NextFrame();
    throw Failure("routine broke");
}

Task FailsAtOnce() {
    throw Failure("before any wait");
    // Never reached, but it makes this function a coroutine. Without it the throw would happen at
    // the call itself, before the scheduler received a task.
    co_return;
}

Task Uncaught(Calls* calls) {
    co_await Child(calls, true);
    calls->push_back("uncaught.after");
}

TEST_F(TaskTest, FailureInARoutineIsLoggedAndTheFrameGoesOn) {
    SceneObject& o = Make("O", {"o"});
    EXPECT_NO_THROW(TaskScheduler::Run(FailsAtOnce()));
    TaskScheduler::Run(Failing(&calls));
    TaskScheduler::Run(Uncaught(&calls));
    TaskScheduler::Run(Steps(&calls, "other", 1));
    Take();
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), (Calls{"o.Start", "o.Update", "other.1", "other.released", "o.LateUpdate"}));
    // The first error is logged during Run(), the other two in the frame, in the order the
    // routines were started. The child's failure passes through the routine awaiting it and is
    // still reported once.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"A routine failed: before any wait", "A routine failed: routine broke",
                                        "A routine failed: child failed"}));
    EXPECT_EQ(world.Tasks().WaitingCount(), 0u);
    (void)o;
}

// Depth 2 builds a chain of three frames, each awaiting the next, with only the innermost on a
// timed wait. Releasing the chain must destroy all three, which the level notes show.
Task Nested(Calls* calls, int depth) {
    Tracker tracker{calls, "level" + std::to_string(depth)};
    if (depth > 0)
        co_await Nested(calls, depth - 1);
    else
        co_await Seconds{100.0};
}

TEST(TaskTeardownTest, DestroyingTheWorldReleasesWaitingRoutines) {
    // Lives outside the block because the notes of interest are written while the world is being
    // destroyed at its end.
    Calls calls;
    {
        CapturingSink log;
        World world;
        SceneObject& o = SceneObject::Create("O");
        Recorder& r = o.AddComponent<Recorder>(calls, "r");
        TaskScheduler::Run(Nested(&calls, 2));
        TaskScheduler::RunBound(r, Bound(&calls, "bound"));
        // A routine started by a teardown hook is released too.
        r.actions["OnDestroy"] = [&] { TaskScheduler::Run(Steps(&calls, "late", 3)); };
        // Never started: dropping it frees its frame (LeakSanitizer would see it otherwise).
        { Task unused = Steps(&calls, "unused", 1); }
        world.Step(kShortFrame);
        // Drops everything noted while running, leaving only what the teardown writes.
        calls.clear();
    }
    // Sorted because the test checks what is released, not in which order.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"bound.released", "late.begin", "late.released", "level0.released", "level1.released",
                            "level2.released", "r.OnDestroy", "r.OnDisable"}));
}

}  // namespace
