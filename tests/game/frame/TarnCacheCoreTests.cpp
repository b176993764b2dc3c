/*
 * Calls the static TarnCacheCore dispatcher's passes directly, and later through a TarnCacheEntry
 * component, and compares the order in which systems and actions are reached. Probe components sit
 * on one holder object; Register lists a probe and then switches its flag on, and a pass that
 * reaches it appends "<name>.<pass>" to the fixture's `calls`. Listing and activity are separate:
 * the flag decides whether a listed system is called, while only adding, removing and resetting
 * change the lists. The dispatcher's lists and actions are static, so they belong to no single
 * test object. A hook on a probe lets a test change the lists or throw in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TarnProbes.h"
#include "game/frame/TarnCacheCore.h"
#include "game/frame/TarnCacheEntry.h"
#include "game/frame/TarnCacheInstallMachine.h"

namespace gametest {
namespace {

using game::TarnCacheCore;

class TarnCacheCoreTest : public WorldTest {
protected:
    // Each action writes its own name into `calls`, so its place among the systems' entries can be
    // checked. The callbacks capture the fixture and must not be invoked once it is gone.
    void SubscribeActions() {
        TarnCacheCore::OnRun().Subscribe([this] { calls.push_back("OnRun"); });
        TarnCacheCore::OnFixedRun().Subscribe([this] { calls.push_back("OnFixedRun"); });
        TarnCacheCore::OnLateRun().Subscribe([this] { calls.push_back("OnLateRun"); });
    }
    // This order is only the helper's own. In an engine frame the fixed pass comes ahead of the
    // run pass, as the entry test below shows.
    void RunAllPasses() {
        TarnCacheCore::Run();
        TarnCacheCore::FixedRun();
        TarnCacheCore::LateRun();
    }
    void SetUp() override {
        WorldTest::SetUp();
        holder = &engine::SceneObject::Create("Systems");
    }
    // A plain pointer that owns nothing. The object carries no install machine, so its probes
    // enter the lists only through Register.
    engine::SceneObject* holder = nullptr;
};

TEST_F(TarnCacheCoreTest, EachPassWalksItsOwnListInRegistrationOrderThenItsAction) {
    auto& a = holder->AddComponent<RunProbe>(calls, "A");
    auto& b = holder->AddComponent<RunLateProbe>(calls, "B");
    auto& c = holder->AddComponent<FixedProbe>(calls, "C");
    auto& d = holder->AddComponent<LateProbe>(calls, "D");
    // The four probes have different types, so each is cast to their common base to fit in one
    // list. The loop order A, B, C, D is the registration order.
    for (Probe* p : {static_cast<Probe*>(&a), static_cast<Probe*>(&b), static_cast<Probe*>(&c),
                     static_cast<Probe*>(&d)})
        Register(*p);
    SubscribeActions();

    // A and B make 2 run systems, C is the 1 fixed system, and B and D make 2 late systems.
    EXPECT_EQ(TarnCacheCore::RunCount(), 2);
    EXPECT_EQ(TarnCacheCore::FixedRunCount(), 1);
    EXPECT_EQ(TarnCacheCore::LateRunCount(), 2);
    RunAllPasses();
    // B is both kinds of system: listed twice, called in both passes of the frame.
    EXPECT_EQ(calls, (Calls{"A.run", "B.run", "OnRun", "C.fixed", "OnFixedRun", "B.late", "D.late", "OnLateRun"}));
}

TEST_F(TarnCacheCoreTest, InactiveSystemIsPassedOverAndRunsAtItsOldPlaceOnceActiveAgain) {
    auto& a = holder->AddComponent<RunProbe>(calls, "A");
    auto& b = holder->AddComponent<RunProbe>(calls, "B");
    auto& c = holder->AddComponent<RunProbe>(calls, "C");
    Register(a), Register(b), Register(c);

    // Switching the flag off leaves B in its slot between A and C. That is why the count stays 3
    // and B comes back in the middle instead of at the end.
    b.SetTarnCacheSystemActive(false);
    TarnCacheCore::Run();
    EXPECT_EQ(TarnCacheCore::RunCount(), 3);
    b.SetTarnCacheSystemActive(true);
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.run", "C.run", "A.run", "B.run", "C.run"}));
}

TEST_F(TarnCacheCoreTest, SystemRegisteredDuringAPassRunsInThatSamePass) {
    auto& a = holder->AddComponent<RunProbe>(calls, "A");
    auto& b = holder->AddComponent<RunProbe>(calls, "B");
    auto& late = holder->AddComponent<RunProbe>(calls, "N");
    Register(a), Register(b);
    // N joins the end of the list while A, at index 0, is still being called, and the pass goes on
    // until it reaches N. The hook clears itself, since otherwise the second pass would list N
    // again.
    a.after = [&](const std::string&) {
        Register(late);
        a.after = nullptr;
    };

    TarnCacheCore::Run();
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.run", "B.run", "N.run", "A.run", "B.run", "N.run"}));
}

TEST_F(TarnCacheCoreTest, RemovalDuringAPassSkipsTheSystemDirectlyBehindIt) {
    auto& a = holder->AddComponent<RunProbe>(calls, "A");
    auto& b = holder->AddComponent<RunProbe>(calls, "B");
    auto& c = holder->AddComponent<RunProbe>(calls, "C");
    Register(a), Register(b), Register(c);
    // A sits at index 0 when it removes itself, so B moves down to 0 and C to 1. The pass
    // continues at index 1 and calls C. The next pass walks the list B, C from its start, so B
    // misses one pass only.
    a.after = [&](const std::string&) { TarnCacheCore::RemoveSystem(&a); };

    TarnCacheCore::Run();
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.run", "C.run", "B.run", "C.run"}));
}

TEST_F(TarnCacheCoreTest, FailingSystemEndsThePassForThatFrameAndKeepsTheLists) {
    auto& a = holder->AddComponent<RunProbe>(calls, "A");
    auto& b = holder->AddComponent<RunProbe>(calls, "B");
    auto& c = holder->AddComponent<RunProbe>(calls, "C");
    Register(a), Register(b), Register(c);
    SubscribeActions();
    // The hook clears itself before throwing, so just the first pass fails and the second can show
    // that all three systems still run.
    b.after = [&](const std::string&) {
        b.after = nullptr;
        throw std::runtime_error("system failed");
    };

    // The exception reaches the caller of Run, so neither C nor the OnRun action gets its turn in
    // this pass.
    EXPECT_THROW(TarnCacheCore::Run(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"A.run", "B.run"}));
    EXPECT_EQ(TarnCacheCore::RunCount(), 3);
    calls.clear();
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.run", "B.run", "C.run", "OnRun"}));
}

TEST_F(TarnCacheCoreTest, RemoveSystemTakesTheFirstOccurrenceFromEachOfItsLists) {
    auto& a = holder->AddComponent<RunProbe>(calls, "A");
    auto& b = holder->AddComponent<RunLateProbe>(calls, "B");
    auto& unlisted = holder->AddComponent<RunLateProbe>(calls, "U");
    // The run list is now B, A, B and the late list B, B. Removing B once leaves A, B and B, which
    // gives the counts 2 and 1 and puts A first in the run pass. Removing a system that was never
    // listed changes nothing.
    Register(b), Register(a), Register(b);

    TarnCacheCore::RemoveSystem(&b);
    TarnCacheCore::RemoveSystem(&unlisted);
    EXPECT_EQ(TarnCacheCore::RunCount(), 2);
    EXPECT_EQ(TarnCacheCore::LateRunCount(), 1);
    TarnCacheCore::Run();
    TarnCacheCore::LateRun();
    EXPECT_EQ(calls, (Calls{"A.run", "B.run", "B.late"}));
}

TEST_F(TarnCacheCoreTest, ResetEmptiesTheListsZeroesTheCountsAndDropsTheActions) {
    auto& a = holder->AddComponent<RunLateProbe>(calls, "A");
    auto& f = holder->AddComponent<FixedProbe>(calls, "F");
    Register(a), Register(f);
    SubscribeActions();

    TarnCacheCore::Reset();
    EXPECT_TRUE(TarnCacheCore::RunSystems().empty());
    EXPECT_TRUE(TarnCacheCore::FixedRunSystems().empty());
    EXPECT_TRUE(TarnCacheCore::LateRunSystems().empty());
    EXPECT_EQ(TarnCacheCore::RunCount() + TarnCacheCore::FixedRunCount() + TarnCacheCore::LateRunCount(), 0);
    EXPECT_TRUE(TarnCacheCore::OnRun().Empty());
    EXPECT_TRUE(TarnCacheCore::OnFixedRun().Empty());
    EXPECT_TRUE(TarnCacheCore::OnLateRun().Empty());
    // The probes are still alive with their flags on, so silence here comes from the empty lists
    // and dropped actions, not from inactive systems.
    RunAllPasses();
    EXPECT_TRUE(calls.empty());
}

// A system that is no TarnCache: only its own IsActive() says whether it takes part.
class BareRunSystem final : public game::ITarnRun {
public:
    // Passes ask this through the interface, so a change to `active` counts from the next pass on
    // without telling the dispatcher.
    bool IsActive() const override { return active; }
    void SetTarnCacheSystemActive(bool status) override { active = status; }
    void Run() override { ++runs; }
    bool active = true;
    int runs = 0;
};

TEST_F(TarnCacheCoreTest, ASystemThatIsNoTarnCacheIsAskedWhetherItIsActiveAtEveryPass) {
    auto& cached = holder->AddComponent<RunProbe>(calls, "A");
    BareRunSystem bare;
    Register(cached);
    TarnCacheCore::AddSystem(&bare);

    // The first pass calls both systems, the second only A and the third only the bare one, so
    // each ends up with two calls.
    TarnCacheCore::Run();
    bare.active = false;
    TarnCacheCore::Run();
    bare.active = true;
    cached.SetTarnCacheSystemActive(false);
    TarnCacheCore::Run();
    EXPECT_EQ(bare.runs, 2);
    EXPECT_EQ(calls, (Calls{"A.run", "A.run"}));
    // The bare system lives on the stack and the dispatcher holds its address, so it has to leave
    // the lists before this function returns.
    TarnCacheCore::RemoveSystem(&bare);
}

class TarnCacheEntryTest : public TarnCacheCoreTest {};

TEST_F(TarnCacheEntryTest, ForwardsTheEnginesFixedFrameAndLateNotifications) {
    engine::SceneObject::Create("Entry").AddComponent<game::TarnCacheEntry>();
    auto& f = holder->AddComponent<FixedProbe>(calls, "F");
    auto& b = holder->AddComponent<RunLateProbe>(calls, "B");
    Register(f), Register(b);

    // One fixed step per frame of 0.02 s; the entry takes part from its first frame's Start on, so its first
    // fixed step is the second frame's.
    Step(2, 0.02f);
    // The first frame gives B.run and B.late. The second begins with its fixed step, F.fixed, and
    // then repeats the pair.
    EXPECT_EQ(calls, (Calls{"B.run", "B.late", "F.fixed", "B.run", "B.late"}));
}

TEST_F(TarnCacheEntryTest, DestroyingTheEntryResetsTheDispatcher) {
    auto& entryObject = engine::SceneObject::Create("Entry");
    entryObject.AddComponent<game::TarnCacheEntry>();
    // The object starts inactive so that the probe is already in place when the machine is enabled
    // for the first time and gathers its systems.
    engine::SceneObject& survivor = Inactive("Survivor");
    survivor.AddComponent<RunLateProbe>(calls, "A");
    survivor.AddComponent<game::TarnCacheInstallMachine>();
    survivor.SetActive(true);
    SubscribeActions();
    Step();
    calls.clear();

    world->Destroy(&entryObject);
    // Destroy only takes effect in the course of a frame, so this step is needed before the
    // dispatcher can be checked.
    Step();
    EXPECT_EQ(TarnCacheCore::RunCount() + TarnCacheCore::FixedRunCount() + TarnCacheCore::LateRunCount(), 0);
    EXPECT_TRUE(TarnCacheCore::RunSystems().empty());
    EXPECT_TRUE(TarnCacheCore::OnRun().Empty());
    // The frame of the destruction still ran its passes; afterwards there is nothing left to call, and an
    // object installed before the reset is not registered again by re-enabling it.
    survivor.SetActive(false);
    survivor.SetActive(true);
    // Clearing drops what the frame of the destruction recorded, so an entry found below could
    // only come from the passes run after the reset.
    calls.clear();
    RunAllPasses();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace gametest
