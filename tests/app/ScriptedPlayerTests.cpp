// The scripted player on the game's player template with one enemy that stands still: it sees only what no
// obstacle hides, and moves for an enemy a reaction time after it came into sight.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptedPlayer.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "game/persistence/PersistenceTestSupport.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitTag.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/evolution/UnitWeaponEvolution.h"
#include "support/DuelScene.h"
#include "support/LevelFloor.h"
#include "support/LoadedScene.h"

namespace {

// A wall across +Z, 4 m wide, between the player at the origin and what stands behind it at z = 8.
constexpr const char* kWall = R"({"name": "Wall", "transform": {"position": [0, 1, 4]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [4, 2, 1]}}, {"type": "ObstacleColliderMark"}]})";

// The same wall 1 m behind the player, at its back.
constexpr const char* kWallBehind = R"({"name": "Wall Behind", "transform": {"position": [0, 1, -1]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [4, 2, 1]}}, {"type": "ObstacleColliderMark"}]},
)";

std::string Level(double enemyX, double enemyZ, int enemyHealth = 50, const std::string& more = "") {
    return R"({"objects": [)" + support::PlayerLevelServicesJson() + support::WalkableFloorJson() + ",\n" + kWall +
           ",\n" + more + R"(
        {"template": "Player", "name": "Player"},
        )" +
           support::OnLayer(support::UnitJson("Enemy", "EnemyUnit", enemyHealth, enemyX, enemyZ,
                                              R"(, {"type": "UnitNoAttack"}, {"type": "Enemy"})"),
                            0) +
           "]}";
}

class ScriptedPlayerTest : public support::LoadedSceneTest {
protected:
    // Steps `frames` frames with the scripted player at the controls.
    void Play(app::ScriptedPlayer& player, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.BeforeFrame(*world);
            Step();
        }
    }
    gametest::InstalledStores stores;
};

TEST_F(ScriptedPlayerTest, AnEnemyBehindAWallIsNotHuntedOneBesideItIs) {
    struct Case {
        double x, z;
        bool seen;
    };
    for (const Case c : {Case{0, 8, false}, Case{6, 8, true}}) {
        Load("Sight", Level(c.x, c.z));
        Step(10);
        app::ScriptedPlayer player(world->Extension<engine::Input>(), 1u);
        Play(player, 30);
        game::Enemy* enemy = Object("Enemy").GetComponent<game::Enemy>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(player.Target() == enemy, c.seen) << "enemy at x " << c.x;
        EXPECT_EQ(player.Hunting(), c.seen) << "enemy at x " << c.x;
        world.reset();
    }
}

TEST_F(ScriptedPlayerTest, ItMovesForAnEnemyInSightOnlyAfterItsReactionTime) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        Load("Reaction", Level(6, 8));
        Step(10);
        engine::Transform& body = Object("Player").GetTransform();
        const engine::Vector3 start = body.Position();
        app::ScriptedPlayer player(world->Extension<engine::Input>(), seed);
        // Just under the shortest reaction: it has seen the enemy and not moved.
        const int beforeReaction = static_cast<int>(app::ScriptedPlayer::kShortestReaction * 60.0f) - 1;
        Play(player, beforeReaction);
        EXPECT_NE(player.Target(), nullptr) << "seed " << seed;
        EXPECT_FALSE(player.Hunting()) << "seed " << seed;
        EXPECT_LT(engine::Vector3::Distance(body.Position(), start), 0.01f) << "seed " << seed;
        // Past the longest one: it is on its way.
        Play(player, static_cast<int>(app::ScriptedPlayer::kLongestReaction * 60.0f) - beforeReaction + 10);
        EXPECT_TRUE(player.Hunting()) << "seed " << seed;
        EXPECT_GT(body.Position().z - start.z, 0.3f) << "toward the enemy; seed " << seed;
        world.reset();
    }
}

TEST_F(ScriptedPlayerTest, WithAGunItStepsOutOfAnEnemysReachWithTheKnifeItClosesIn) {
    for (const bool gun : {false, true}) {
        Load("Reach", Level(0, 1.8, 100000));  // lives through the test
        Step(10);
        if (gun) {
            auto* weapons = Object("Player").GetComponentInChildren<game::WeaponContainer>();
            ASSERT_NE(weapons, nullptr);
            game::UnitWeaponEvolution::Instance()->EvolveWeapon(*weapons);  // the pistol
            Step(2);
        }
        engine::Transform& body = Object("Player").GetTransform();
        const engine::Vector3 start = body.Position();
        app::ScriptedPlayer player(world->Extension<engine::Input>(), 1u);
        Play(player, 60);
        if (gun)
            EXPECT_LT(body.Position().z, start.z - 0.4f) << "backed away from the enemy 1.8 m ahead";
        else
            EXPECT_GT(body.Position().z, start.z + 0.3f) << "went in to strike";
        world.reset();
    }
}

TEST_F(ScriptedPlayerTest, BackedAgainstAWallWithAGunItTurnsAndShoots) {
    Load("Cornered", Level(0, 1.8, 100000, kWallBehind));
    Step(10);
    auto* weapons = Object("Player").GetComponentInChildren<game::WeaponContainer>();
    ASSERT_NE(weapons, nullptr);
    game::UnitWeaponEvolution::Instance()->EvolveWeapon(*weapons);  // the pistol
    Step(2);
    const auto* enemy = Object("Enemy").GetComponent<game::Unit>();
    ASSERT_NE(enemy, nullptr);
    app::ScriptedPlayer player(world->Extension<engine::Input>(), 1u);
    Play(player, 60);  // it may shoot once before it starts to back off
    const int afterASecond = enemy->unitHealth->Health();
    Play(player, 180);
    EXPECT_LT(enemy->unitHealth->Health(), afterASecond) << "it cannot back off, so it shoots the enemy 1.8 m ahead";
}

}  // namespace
