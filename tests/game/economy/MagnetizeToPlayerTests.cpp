// The pull of magnetised items towards the player.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/MagnetizeToPlayer.h"
#include "game/frame/FrameTestSupport.h"
#include "game/units/UnitTag.h"

namespace gametest {
namespace {

// Measures how far a magnetised item at the origin travels along x towards a player standing at x
// = 10. The pull is started directly or by passing a collider to the trigger handler, then frames
// are stepped and the distance is compared with Pulled.
class MagnetizeToPlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SceneObject& player = engine::SceneObject::Create("player");
        player.GetTransform().SetPosition({10, 0, 0});
        player.AddComponent<game::Player>();
        playerCollider = &player.AddComponent<engine::SphereCollider>();
        item = &engine::SceneObject::Create("coin");
        magnet = &item->AddComponent<game::MagnetizeToPlayer>();
    }
    float X() const { return item->GetTransform().Position().x; }
    // Metres covered after `frames` frames of the pull, with the default start force and growth.
    static float Pulled(int frames) {
        // The step grows before it is added, so the first frame covers 0.101 and two frames 0.101
        // + 0.10201 = 0.20301.
        float sum = 0.0f, step = 0.1f;
        for (int i = 0; i < frames; ++i) sum += (step *= 1.01f);
        return sum;
    }

    engine::SceneObject* item = nullptr;
    game::MagnetizeToPlayer* magnet = nullptr;
    engine::Collider* playerCollider = nullptr;
};

TEST_F(MagnetizeToPlayerTest, OnceStartedEachFrameStepsOnePercentFurtherWhateverTheFrameTime) {
    // Frames of a 30th and a 120th of a second must give the same distances, as the step depends
    // on the frame count and not on time.
    for (const float delta : {1.0f / 30.0f, 1.0f / 120.0f}) {
        item = &engine::SceneObject::Create("coin");
        magnet = &item->AddComponent<game::MagnetizeToPlayer>();
        Step(1, delta);
        magnet->StartMagnetize();
        Step(1, delta);
        EXPECT_NEAR(X(), Pulled(1), 1e-5f) << delta;
        // Ten frames in all cover about 1.06, well short of the player.
        Step(9, delta);
        EXPECT_NEAR(X(), Pulled(10), 1e-4f) << delta;
        EXPECT_EQ(item->GetTransform().Position().y, 0.0f) << "straight at the player";
    }
}

TEST_F(MagnetizeToPlayerTest, NothingMovesItBeforeThePlayerTouchesItsTrigger) {
    Step(30);
    EXPECT_EQ(X(), 0.0f);
    engine::SceneObject& enemy = engine::SceneObject::Create("enemy");
    enemy.AddComponent<game::Enemy>();
    magnet->OnTriggerEnter(enemy.AddComponent<engine::SphereCollider>());
    Step(30);
    EXPECT_EQ(X(), 0.0f) << "only the player starts the pull";

    // The handler is called directly, so the player's distance does not matter.
    magnet->OnTriggerEnter(*playerCollider);
    Step(1);
    EXPECT_NEAR(X(), Pulled(1), 1e-5f);
}

}  // namespace
}  // namespace gametest
