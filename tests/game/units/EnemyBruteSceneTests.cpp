// The game's brute template in a loaded level: it walks up to the player over the baked mesh and strikes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/movement/UnitMovableNavMeshAgentAttached.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "support/DuelScene.h"
#include "support/LoadedScene.h"
#include "support/LevelFloor.h"

namespace {

// The player's root collider (its character controller) sits on this layer, which the brute's strike searches;
// its hit box stays on the units layer, where the brute's own hit box is too.
constexpr int kPlayerBodyLayer = 9;

std::string BruteLevel() {
    const std::string player = support::OnLayer(
        support::UnitJson("Player", "PlayerUnit", 100, 0, 0, R"(, {"type": "UnitNoAttack"}, {"type": "Player"})"),
        kPlayerBodyLayer);
    return R"({"objects": [
        {"name": "Boot", "components": [{"type": "TarnCacheEntry"},
            {"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
        )" +
           support::WalkableFloorJson() + ",\n" + player + R"(,
        {"template": "EnemyBrute", "name": "Brute", "transform": {"position": [0, 0, 8]}}]})";
}

class EnemyBruteSceneTest : public support::LoadedSceneTest {
protected:
    void SetUp() override {
        LoadedSceneTest::SetUp();
        Load("Brute", BruteLevel());
    }
};

TEST_F(EnemyBruteSceneTest, TheBruteWalksUpToThePlayerAndStrikesItForItsDamage) {
    engine::SceneObject& brute = Object("Brute");
    engine::SceneObject& player = Object("Player");
    game::UnitHealth& playerHealth = *player.GetComponent<game::UnitHealth>();
    const int damage = brute.GetComponent<game::UnitAttack>()->Damage();
    ASSERT_GT(damage, 0);

    int frame = 0;
    for (; frame < 600 && playerHealth.Health() == 100; ++frame) Step();

    EXPECT_EQ(playerHealth.Health(), 100 - damage) << "one strike, found once: the player's root collider";
    const engine::Vector3 b = brute.GetTransform().Position(), p = player.GetTransform().Position();
    EXPECT_LE(engine::Vector3::Distance(b, p), 2.0f) << "it struck from its attack distance";
    EXPECT_GT(frame / 60.0f, 6.0f / 3.5f) << "it had to walk the 8 m first";
    EXPECT_FALSE(brute.GetComponent<game::UnitMovableNavMeshAgentAttached>()->allowMovement)
        << "held until the strike has recovered";
}

}  // namespace
