// The coin and cure bonus templates as they ship, walked into by a player in the physics world.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/CollectablesPicker.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/InstantCureBonus.h"
#include "game/units/UnitTag.h"

namespace gametest {
namespace {

class ShippedCollectablesTest : public EconomyTest {
protected:
    // Builds a floor, loads the real content and puts a walking player on it. The player's
    // components are added before the root is activated, so they all wake together.
    void SetUp() override {
        EconomyTest::SetUp();
        contenttest::UseContent(contenttest::RealContentDir().string());
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the items
        // are placed at.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& ground = floor.AddComponent<engine::BoxCollider>();
        ground.size = {40, 1, 40};
        // The size was changed after the collider was added, so the shape has to be rebuilt from
        // it.
        ground.RefreshShape();

        player = BuildUnit<game::PlayerUnit>("player", 100);
        player.root->GetTransform().SetPosition({0, 1.1f, 0});
        player.root->AddComponent<game::Player>();
        walker = &player.root->AddComponent<engine::CharacterController>();
        walker->radius = 0.4f;
        walker->height = 1.8f;
        player.root->AddComponent<game::CollectablesPicker>();
        player.root->SetActive(true);
    }
    // The content is dropped last, after the base has taken down the test's world.
    void TearDown() override {
        EconomyTest::TearDown();
        contenttest::ForgetContent();
    }

    // Creates an item from its shipped template. A template that can't be found throws with the
    // collected content errors, which fails the test at once instead of handing back a null
    // reference.
    engine::SceneObject& Place(const std::string& name, engine::Vector3 at) {
        engine::content::ErrorSink errors;
        const engine::content::Template* t = engine::content::ContentLibrary::Get().FindTemplate(name, errors);
        if (t == nullptr) throw std::runtime_error(errors.ToString());
        return engine::content::Instantiate(*t, at, engine::Quaternion::identity());
    }
    // Along +z at 5 m/s until `done` or 4 m walked.
    template <typename Done>
    void WalkUntil(Done done) {
        // `done` is asked before each step, so the walk ends right after the step that fulfils it.
        // Each step moves 0.1 m in 0.02 s, and 40 of them make the 4 m, enough to pass an item at
        // z = 3. The small downward part holds the player to the floor.
        for (int i = 0; i < 40 && !done(); ++i) {
            walker->Move({0, -0.1f, 0.1f});
            Step(1, 0.02f);
        }
        ASSERT_TRUE(done()) << "walked 4 m";
    }
    float DistanceToPlayer(const engine::SceneObject& item) const {
        return engine::Vector3::Distance(item.GetTransform().Position(), player.root->GetTransform().Position());
    }

    UnitParts player;
    engine::CharacterController* walker = nullptr;
};

TEST_F(ShippedCollectablesTest, APlayerWalkingIntoACoinIsPaidOnceAndTheCoinFliesIntoThemAndGoes) {
    engine::SceneObject& coin = Place("CoinPickup", {0, 0, 3});
    // The Ref turns false once the object is destroyed, so it can still be asked when the plain
    // reference `coin` must no longer be used.
    const engine::Ref<engine::SceneObject> placed(&coin);
    ASSERT_NE(coin.GetComponentInChildren<engine::MeshRenderer>(), nullptr) << "it can be seen";
    WalkUntil([&] { return Money() != kStartMoney; });
    EXPECT_EQ(Money(), kStartMoney + 5);

    // Measured at the moment of payment. The player stands still from here on, so any shorter
    // distance comes from the coin's own flight.
    const float atPick = DistanceToPlayer(coin);
    Step(10, 0.02f);
    EXPECT_LT(DistanceToPlayer(coin), atPick - 0.5f) << "pulled to the player";
    // 40 steps of 0.02 s since the pick, 0.8 s in all.
    Step(30, 0.02f);
    EXPECT_FALSE(placed) << "gone soon after the pick";
    // Still one payment of 5: neither the flight nor the arrival at the player pays again.
    EXPECT_EQ(Money(), kStartMoney + 5);
}

TEST_F(ShippedCollectablesTest, APlayerWalkingIntoACureBonusIsHealedAndTheBonusGoes) {
    // Health is lowered first so that a heal can show; at 40 the walk's condition also starts out
    // unfulfilled.
    player.health->SetHealth(40);
    const engine::Ref<engine::SceneObject> cure(&Place("CureBonus", {0, 0, 3}));
    // Read before the walk, because the bonus is destroyed together with its points.
    const float points = cure->GetComponentInChildren<game::InstantCureBonus>()->_healPoints;
    ASSERT_GT(points, 0.0f);
    WalkUntil([&] { return player.health->Health() != 40; });
    EXPECT_EQ(player.health->Health(), 40 + static_cast<int>(points));
    // Unlike the coin, the bonus has no flight: one step after the heal it is gone.
    Step(1, 0.02f);
    EXPECT_FALSE(cure);
}

}  // namespace
}  // namespace gametest
