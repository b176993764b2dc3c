// The collectables placed in the levels as they ship: walked into by the player, a coin pays its cost and the
// cure bonus heals.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "game/economy/Coin.h"
#include "game/economy/InstantCureBonus.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

// Every test here begins inside Level_1 with the run already started, because SetUp launches the
// level, taps the overlay away and waits for the weapons.
class ShippedLevelPickupTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
        Launch("Level_1");
        TapToStart();
        Step(2);  // the units' first weapons arrive a frame after them
    }
    template <typename T>
    T& Placed(const std::string& name) {
        // The object's name must match exactly. A missing item throws, so callers can use the
        // returned reference without a null check.
        for (T* item : world->FindObjectsOfType<T>())
            if (item->GetName() == name) return *item;
        throw std::runtime_error("no " + name + " in the level");
    }
    // Steers the stick straight at `at` until `done`, for 3 s at most.
    template <typename Done>
    void WalkTo(engine::Vector3 at, Done done) {
        engine::Joystick& stick = Find<engine::Joystick>();
        // The 180 steps make 3 s at 60 frames a second. `done` is asked before each step, so a
        // condition that already holds costs no frame.
        for (int i = 0; i < 180 && !done(); ++i) {
            const engine::Vector3 from = Find<game::PlayerUnit>().GetTransform().Position();
            // World x and z become the stick's x and y, and height is ignored. Aiming afresh each
            // frame corrects any drift, and normalizing gives a full tilt at any distance.
            stick.SetScriptedDirection(engine::Vector2{at.x - from.x, at.z - from.z}.normalized());
            Step();
        }
        stick.ClearScriptedDirection();
        ASSERT_TRUE(done()) << "within 3 s";
    }
    float Money() { return Find<GameProgressionDatabase>().Money.Value(); }
};

TEST_F(ShippedLevelPickupTest, ACoinByThePlayersWayPaysItsCost) {
    const float before = Money();
    const game::Coin& coin = Placed<game::Coin>("Coin 0");
    // Copied before the walk, so the final check does not have to read the coin after its pickup.
    const float cost = coin._cost;
    WalkTo(coin.GetTransform().Position(), [&] { return Money() != before; });
    EXPECT_EQ(Money(), before + cost);
}

TEST_F(ShippedLevelPickupTest, TheCureBonusHealsAHurtPlayer) {
    game::PlayerUnit& player = Find<game::PlayerUnit>();
    game::UnitHealth& health = *player.unitHealth;
    player.unitDamageable->ApplyDamage(Find<game::EnemyUnit>(), 50);
    const int32_t hurt = health.Health();
    ASSERT_LT(hurt, health.MaxHealth());
    const game::InstantCureBonus& cure = Placed<game::InstantCureBonus>("Cure Bonus");
    // The expected health is capped: with a maximum of 100, a heal of 30 at 80 would give 100, not
    // 110.
    const int32_t healed = std::min(hurt + static_cast<int32_t>(cure._healPoints), health.MaxHealth());
    // The Ref turns false once the bonus is destroyed, which is how the walk knows that the pickup
    // happened.
    const engine::Ref<engine::SceneObject> placed(&cure.GetSceneObject());
    WalkTo(cure.GetTransform().Position(), [&] { return !placed; });
    EXPECT_EQ(health.Health(), healed) << "healed by the bonus, which is gone";
}

}  // namespace
}  // namespace levelstest
