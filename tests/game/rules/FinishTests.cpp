// The finish zone in the real physics world: units walk or roll into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/rules/Finish.h"
#include "game/units/UnitTag.h"
#include "game/rules/RulesTestSupport.h"

namespace gametest {
namespace {


// Sends units through or against a finish zone in stepped physics and reads the outcome from the
// state machine's history. SetUp starts the run and lays the floor, Zone puts the finish at z = 5
// as a trigger or a solid box, and Walker makes a unit that WalkThrough moves across it. The
// finish, the walkers and the reward are assembled inactive, so their parts are in place when they
// are enabled. The running state comes first because a win cannot open the history.
class FinishTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        machine->Push<game::RunningState>();
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        // One unit thick and centred at -0.5, so the floor's top lies at y = 0.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& ground = floor.AddComponent<engine::BoxCollider>();
        ground.size = {40, 1, 40};
        // The size changes after the collider was added to the floor, so its shape is rebuilt.
        // Zone sets its size before activation and makes no such call.
        ground.RefreshShape();
        reward = &Inactive("Reward");
    }
    // A zone across the way at z = 5.
    game::Finish& Zone(bool trigger) {
        engine::SceneObject& o = Inactive("Finish");
        o.GetTransform().SetPosition({0, 1, 5});
        auto& box = o.AddComponent<engine::BoxCollider>();
        // Around (0, 1, 5) this spans z from 4.5 to 5.5 and y from 0 to 2, so it stands on the
        // floor across the walkers' path.
        box.size = {4, 2, 1};
        box.isTrigger = trigger;
        auto& finish = o.AddComponent<game::Finish>();
        finish._activateOnWin = reward;
        o.SetActive(true);
        return finish;
    }
    // A unit of that kind on a character controller, standing at z = 0.
    template <typename UnitKind, typename Tag>
    engine::CharacterController& Walker(const std::string& name) {
        UnitParts u = BuildUnit<UnitKind>(name, 100);
        u.root->GetTransform().SetPosition({0, 1.1f, 0});
        u.root->AddComponent<Tag>();
        auto& controller = u.root->AddComponent<engine::CharacterController>();
        controller.radius = 0.4f;
        controller.height = 1.8f;
        u.root->SetActive(true);
        return controller;
    }
    // Along z at 5 m/s over the floor, 10 m through the zone's plane.
    void WalkThrough(engine::CharacterController& walker, float direction) {
        const float from = walker.GetTransform().Position().z;
        for (int i = 0; i < 100; ++i) {
            // 100 moves of 0.1 m cover 10 m in 2 s. The small downward part holds the walker to
            // the floor.
            walker.Move({0, -0.1f, direction * 0.1f});
            Step(1, 0.02f);
        }
        const engine::Vector3 at = walker.GetTransform().Position();
        // Guards the test's meaning: a walker that got stuck before the zone would also cause no
        // win. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NEAR(at.z - from, direction * 10.0f, 0.1f) << walker.GetName() << " walked freely";
        ASSERT_GT(at.y, 0.5f) << walker.GetName() << " stayed on the floor";
    }

    engine::SceneObject* reward = nullptr;
};

TEST_F(FinishTest, ThePlayersFirstEntryWinsOnceAndAnEnemyPassesThroughUnnoticed) {
    game::Finish& finish = Zone(true);
    engine::CapturingSink log;

    engine::CharacterController& enemy = Walker<game::EnemyUnit, game::Enemy>("enemy");
    WalkThrough(enemy, 1);
    // The enemy has stopped near z = 10, where the player's own walk ends, so it is cleared out of
    // the way.
    world->DestroyImmediate(&enemy.GetSceneObject());
    EXPECT_EQ(History(), States{"RunningState"});
    EXPECT_FALSE(finish.isObjectInside);
    EXPECT_FALSE(reward->ActiveSelf());

    engine::CharacterController& player = Walker<game::PlayerUnit, game::Player>("player");
    WalkThrough(player, 1);
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
    // Still true with the player near z = 10, well past the far face at 5.5: the flag is not
    // cleared by leaving.
    EXPECT_TRUE(finish.isObjectInside);
    EXPECT_TRUE(reward->ActiveSelf());

    WalkThrough(player, -1);  // back through it
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
    EXPECT_TRUE(log.Errors().empty()) << "the second touch never reached the machine";
}

TEST_F(FinishTest, ABodyCollidingWithASolidFinishWinsToo) {
    Zone(false);
    UnitParts player = BuildUnit<game::PlayerUnit>("player", 100);
    player.root->GetTransform().SetPosition({0, 1, 2});
    player.root->AddComponent<game::Player>();
    player.root->AddComponent<engine::SphereCollider>().radius = 0.4f;
    auto& body = player.root->AddComponent<engine::Rigidbody>();
    // Without gravity the ball stays at y = 1, level with the middle of the finish.
    body.useGravity = false;
    player.root->SetActive(true);
    body.SetVelocity({0, 0, 5});

    // 1.2 s at 5 m/s would carry it from z = 2 to z = 8 if nothing stood in the way, so ending
    // short of 5 proves the contact.
    Step(60, 0.02f);
    EXPECT_LT(player.root->GetTransform().Position().z, 5.0f) << "the finish stopped it";
    EXPECT_EQ(History(), (States{"RunningState", "WinState"}));
}

}  // namespace
}  // namespace gametest
