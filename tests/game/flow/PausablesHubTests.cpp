/*
 * Checks how pausable members enter the hub's static list and when destroyed ones leave it.
 * Members join at creation, in creation order, and dead entries stay listed until the state
 * machine accepts another state. List size therefore says nothing about how many members are alive
 * between pushes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/PausablesHub.h"
#include "game/frame/FrameTestSupport.h"

namespace gametest {
namespace {

using namespace game;

class PausablesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddCoreSettings();
    }
    // Gives plain pointers in list order, so one comparison covers identity, order and count.
    static std::vector<PausablesMember*> Members() {
        std::vector<PausablesMember*> out;
        for (const auto& m : PausablesHub::Pausables()) out.push_back(m.Get());
        return out;
    }
};

TEST_F(PausablesTest, MemberRegistersWithTheHubWhenCreatedAndAHubIsMadeWhenMissing) {
    auto& first = engine::SceneObject::Create("First").AddComponent<PausablesMember>();
    EXPECT_NE(world->FindObject("PausablesHub [created at runtime]"), nullptr);
    auto& second = engine::SceneObject::Create("Second").AddComponent<PausablesMember>();
    EXPECT_EQ(Members(), (std::vector<PausablesMember*>{&first, &second}));
}

TEST_F(PausablesTest, GoneMembersArePrunedAfterEverySuccessfulPushOnly) {
    auto& machine = engine::SceneObject::Create("Flow").AddComponent<GameStateMachine>();
    engine::SceneObject::Create("Hub").AddComponent<PausablesHub>();
    auto& component = engine::SceneObject::Create("A").AddComponent<PausablesMember>();
    engine::SceneObject& object = engine::SceneObject::Create("B");
    object.AddComponent<PausablesMember>();
    auto& stays = engine::SceneObject::Create("C").AddComponent<PausablesMember>();
    machine.Push<RunningState>();
    EXPECT_EQ(PausablesHub::Pausables().size(), 3u);

    // One member goes as a bare component and the other with its object; either way its entry
    // lingers for now.
    world->DestroyImmediate(&component);
    world->DestroyImmediate(&object);
    engine::CapturingSink log;
    machine.Push<RunningState>();  // refused: nothing runs
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"RunningState can't go after RunningState"}));
    EXPECT_EQ(PausablesHub::Pausables().size(), 3u);
    // WinState may follow RunningState, so this push is accepted and the list shrinks from three
    // entries to one.
    machine.Push<WinState>();
    EXPECT_EQ(Members(), (std::vector<PausablesMember*>{&stays}));
}

}  // namespace
}  // namespace gametest
