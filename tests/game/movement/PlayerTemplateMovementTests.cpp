// The game's player template on a floor: the joystick steers it in the frame the stick is read.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Joystick.h"
#include "game/persistence/PersistenceTestSupport.h"
#include "support/LevelFloor.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

// The stick comes first, so that it has taken its new direction before the dispatcher runs the player's systems:
// what is measured is the template's own order of reader and mover.
std::string PlayerLevel() {
    return R"({"objects": [)" + support::PlayerLevelServicesJson() + support::WalkableFloorJson() + R"(,
        {"template": "Player", "name": "Player"}]})";
}

// The player's model is the selected skin, read from the saves.
class PlayerTemplateMovementTest : public support::LoadedSceneTest {
protected:
    gametest::InstalledStores stores;
};

TEST_F(PlayerTemplateMovementTest, TheStickMovesThePlayerInTheFrameItIsPushed) {
    Load("Walk", PlayerLevel());
    Step(10);
    engine::Transform& player = Object("Player").GetTransform();
    const Vector3 before = player.Position();

    On<engine::Joystick>("Joystick").SetScriptedDirection({1, 0});
    Step();

    const float speed = 5.0f;  // the template's unit speed
    EXPECT_NEAR(player.Position().x - before.x, speed * kFrame, 0.01f) << "along world +X in that same frame";
    EXPECT_NEAR(player.Position().z, before.z, 0.01f);
}

}  // namespace
