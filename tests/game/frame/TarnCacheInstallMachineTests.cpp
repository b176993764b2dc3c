/*
 * Follows systems from an object's components into the dispatcher's lists and out again. On its
 * first enabling an install machine gathers the cached systems of its own object, calls Init on
 * those that have one, lists them and then switches their flags on. Later disabling and enabling
 * only turns the flags off and on, and destruction takes the entries out. Most tests therefore
 * build an inactive object, add its components and activate it last, so the machine finds the full
 * set. The typed tests at the end check the order of the pre, first and late enable hooks in the
 * two installable base classes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "TarnProbes.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "game/frame/MonoInstallable.h"
#include "game/frame/TarnCacheCore.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/frame/TarnCacheInstallable.h"

namespace gametest {
namespace {

using game::TarnCacheCore;
using game::TarnCacheInstallMachine;

class TarnCacheInstallMachineTest : public WorldTest {};

TEST_F(TarnCacheInstallMachineTest, FirstEnablingInitsWhileInactiveThenRegistersOwnSystemsInComponentOrder) {
    engine::SceneObject& unit = Inactive("Unit");
    auto& a = unit.AddComponent<InitRunProbe>(calls, "A");
    auto& machine = unit.AddComponent<TarnCacheInstallMachine>();
    auto& b = unit.AddComponent<RunLateProbe>(calls, "B");
    b.SetEnabled(false);  // disabled components are gathered all the same
    auto& c = unit.AddComponent<InitRunProbe>(calls, "C");
    engine::SceneObject::Create("Child", &unit).AddComponent<RunProbe>(calls, "D");  // children are not searched

    // The machine was added second, yet it also finds B and C, because nothing is gathered until
    // this activation. The entries read "init" and not "init(active)", so both Init calls come
    // before the flags go on.
    unit.SetActive(true);
    EXPECT_EQ(calls, (Calls{"A.init", "C.init"}));
    EXPECT_EQ(machine.systems, (std::vector<game::ITarnCached*>{&a, &b, &c}));
    EXPECT_TRUE(a.IsActive() && b.IsActive() && c.IsActive());
    calls.clear();
    TarnCacheCore::Run();
    TarnCacheCore::LateRun();
    // B is disabled as a component but still runs, since the passes look at its system flag. D
    // does not appear because it belongs to the child object.
    EXPECT_EQ(calls, (Calls{"A.run", "B.run", "C.run", "B.late"}));
}

TEST_F(TarnCacheInstallMachineTest, SwitchingOffStopsTheSystemsAndSwitchingOnRestartsThemWithoutASecondInit) {
    // One way of switching a machine off and on. Both ways must give the same result, so they
    // share the test body.
    struct Way {
        const char* name;
        std::function<void(engine::SceneObject&, TarnCacheInstallMachine&, bool)> set;
    };
    const Way ways[] = {
        {"object activation", [](engine::SceneObject& o, TarnCacheInstallMachine&, bool on) { o.SetActive(on); }},
        {"machine enabling", [](engine::SceneObject&, TarnCacheInstallMachine& m, bool on) { m.SetEnabled(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Both rounds run inside one test and the dispatcher is static, so each round starts from
        // empty lists and an empty record.
        TarnCacheCore::Reset();
        calls.clear();
        engine::SceneObject& unit = Inactive("Unit");
        unit.AddComponent<InitRunProbe>(calls, "A");
        auto& machine = unit.AddComponent<TarnCacheInstallMachine>();
        unit.SetActive(true);

        TarnCacheCore::Run();
        way.set(unit, machine, false);
        TarnCacheCore::Run();
        EXPECT_EQ(TarnCacheCore::RunCount(), 1);  // still listed, only passed over
        way.set(unit, machine, true);
        TarnCacheCore::Run();
        // Of the three passes the middle one finds the system switched off, which leaves two runs.
        // The single "A.init" shows that enabling again does not install again.
        EXPECT_EQ(calls, (Calls{"A.init", "A.run", "A.run"}));
        // The unit goes at once, without waiting for a frame, so nothing of this round is left
        // when the next one begins.
        world->DestroyImmediate(&unit);
    }
}

TEST_F(TarnCacheInstallMachineTest, DestroyingTheObjectUnregistersItsSystems) {
    engine::SceneObject& unit = Inactive("Unit");
    unit.AddComponent<RunLateProbe>(calls, "A");
    unit.AddComponent<TarnCacheInstallMachine>();
    unit.SetActive(true);
    engine::SceneObject& other = Inactive("Other");
    other.AddComponent<RunProbe>(calls, "B");
    other.AddComponent<TarnCacheInstallMachine>();
    other.SetActive(true);

    world->Destroy(&unit);
    // The removal happens within this step. The other unit keeps its entry, which the run pass
    // below confirms.
    Step();
    EXPECT_EQ(TarnCacheCore::LateRunCount(), 0);
    calls.clear();
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"B.run"}));
}

TEST_F(TarnCacheInstallMachineTest, TwoMachinesOnOneObjectRegisterItsSystemsTwice) {
    engine::SceneObject& unit = Inactive("Unit");
    unit.AddComponent<InitRunProbe>(calls, "A");
    unit.AddComponent<TarnCacheInstallMachine>();
    auto& second = unit.AddComponent<TarnCacheInstallMachine>();
    unit.SetActive(true);

    // The list holds A twice, so one pass calls it twice.
    TarnCacheCore::Run();
    // The second machine installs after the first has switched the flag on.
    EXPECT_EQ(calls, (Calls{"A.init", "A.init(active)", "A.run", "A.run"}));
    // Each machine takes back what it registered, and no more.
    world->DestroyImmediate(&second);
    // Destroying one machine removes one of the two equal entries, and the first machine's
    // registration stays.
    EXPECT_EQ(TarnCacheCore::RunCount(), 1);
}

TEST_F(TarnCacheInstallMachineTest, SystemAddedAfterTheFirstEnablingIsNeverRegistered) {
    engine::SceneObject& unit = Inactive("Unit");
    unit.AddComponent<RunProbe>(calls, "A");
    unit.AddComponent<TarnCacheInstallMachine>();
    unit.SetActive(true);
    // The machine gathered its systems at the activation above and does not search again. This
    // probe therefore gets neither an Init call nor a place in the lists, however often the object
    // is switched off and on.
    unit.AddComponent<InitRunProbe>(calls, "Late");
    unit.SetActive(false);
    unit.SetActive(true);

    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.run"}));
}

TEST_F(TarnCacheInstallMachineTest, FailedInstallationIsRetriedAtTheNextEnabling) {
    // The failure does not come out of SetActive but ends up in the log, so the sink is needed to
    // see it.
    engine::CapturingSink log;
    engine::SceneObject& unit = Inactive("Unit");
    auto& a = unit.AddComponent<InitRunProbe>(calls, "A");
    auto& machine = unit.AddComponent<TarnCacheInstallMachine>();
    // The probe records "A.init" before this hook throws, so the failed attempt shows in `calls`
    // too. The hook clears itself first, which lets the second attempt succeed.
    a.after = [&](const std::string&) {
        a.after = nullptr;
        throw engine::Failure("init failed");
    };

    unit.SetActive(true);
    EXPECT_FALSE(machine.IsInstalled());
    EXPECT_FALSE(a.IsActive());  // the late hook was skipped
    EXPECT_EQ(TarnCacheCore::RunCount(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);

    // The object has to go off and on again, because installation is only tried when the machine
    // is enabled.
    unit.SetActive(false);
    unit.SetActive(true);
    EXPECT_TRUE(machine.IsInstalled());
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.init", "A.init", "A.run"}));
}

TEST_F(TarnCacheInstallMachineTest, SystemDestroyedOnItsOwnLeavesTheListsAtOnce) {
    engine::SceneObject& unit = Inactive("Unit");
    auto& a = unit.AddComponent<RunProbe>(calls, "A");
    auto& b = unit.AddComponent<RunProbe>(calls, "B");
    unit.AddComponent<TarnCacheInstallMachine>();
    unit.SetActive(true);
    auto& c = unit.AddComponent<RunProbe>(calls, "C");
    // C came after the installation and is registered by hand, so the list is A, B, C while the
    // machine knows only A and B.
    Register(c);
    // B goes while its machine lives on: no pass may reach it afterwards, not even the current one.
    a.after = [&](const std::string&) {
        a.after = nullptr;
        // A is at index 0 while B is taken from index 1, so C moves down to 1 and is the next one
        // called. Nothing is skipped, because the removed entry lay ahead of the pass.
        world->DestroyImmediate(&b);
    };

    TarnCacheCore::Run();
    TarnCacheCore::Run();
    EXPECT_EQ(calls, (Calls{"A.run", "C.run", "A.run", "C.run"}));
    world->DestroyImmediate(&unit);
    // C was not registered by the machine, yet it is gone as well: a system that is destroyed
    // leaves the lists whoever put it there.
    EXPECT_EQ(TarnCacheCore::RunCount(), 0);
}

// The three enable hooks of both installable bases.
template <typename Base>
class HookProbe : public Base {
public:
    explicit HookProbe(Calls& calls) : _calls(&calls) {}
    // Makes the next first-enable hook throw, once. It is reset before the throw so that a retry
    // gets through.
    bool failFirstEnable = false;

    // The two bases expose their installed state differently, one by a method and one by a field.
    // With `if constexpr` only the branch for the given base is compiled, and `this->` is needed
    // because the base depends on the template parameter.
    bool Installed() const {
        if constexpr (std::is_base_of_v<game::MonoInstallable, Base>)
            return this->IsInstalled();
        else
            return this->installed;
    }

protected:
    void OnPreEnable() override { _calls->push_back("pre"); }
    void OnFirstEnable() override {
        // The call is recorded before the possible throw, so a failed attempt leaves a "first"
        // entry as well.
        _calls->push_back("first");
        if (failFirstEnable) {
            failFirstEnable = false;
            throw engine::Failure("first enable failed");
        }
    }
    void OnLateEnable() override { _calls->push_back("late"); }

private:
    Calls* _calls;
};

template <typename Base>
class TarnInstallableHooksTest : public WorldTest {};
using InstallableBases = ::testing::Types<game::MonoInstallable, game::TarnCacheInstallable>;
TYPED_TEST_SUITE(TarnInstallableHooksTest, InstallableBases);

TYPED_TEST(TarnInstallableHooksTest, FirstEnableHookRunsOnceBetweenThePreAndLateHooks) {
    engine::SceneObject& object = WorldTest::Inactive("Installable");
    auto& probe = object.AddComponent<HookProbe<TypeParam>>(this->calls);
    EXPECT_FALSE(probe.Installed());
    object.SetActive(true);
    EXPECT_TRUE(probe.Installed());
    // This second round of disabling and enabling yields only "pre" and "late", since the
    // installed state is already set.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    EXPECT_EQ(this->calls, (Calls{"pre", "first", "late", "pre", "late"}));
}

TYPED_TEST(TarnInstallableHooksTest, FailedFirstEnableSkipsTheLateHookAndRunsAgainAtTheNextEnabling) {
    engine::CapturingSink log;
    engine::SceneObject& object = WorldTest::Inactive("Installable");
    auto& probe = object.AddComponent<HookProbe<TypeParam>>(this->calls);
    probe.failFirstEnable = true;

    object.SetActive(true);
    EXPECT_FALSE(probe.Installed());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(probe.Installed());
    // The failed round stops after "first" and leaves the probe uninstalled, so the next enabling
    // goes through all three hooks.
    EXPECT_EQ(this->calls, (Calls{"pre", "first", "pre", "first", "late"}));
}

}  // namespace
}  // namespace gametest
