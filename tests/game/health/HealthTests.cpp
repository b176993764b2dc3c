/*
 * Checks how Health counts points, reports changes and ends its object, and how
 * HealthSugar::KillSelf brings that end about after a delay. Make sets the maximum before the
 * component is first enabled, and the tests then change points and compare the events that were
 * raised or the points that remain. A lethal hit raises its events at once but removes the object
 * only during a step, so tests watch objects through Ref, which turns false when its target is
 * gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Failure.h"
#include "engine/core/Ref.h"
#include "game/health/Health.h"
#include "game/health/HealthSugar.h"
#include "game/frame/FrameTestSupport.h"

namespace {

using engine::SceneObject;
using game::Health;

class HealthTest : public gametest::WorldTest {
protected:
    // The object is switched off while the component is added and given its maximum, because
    // Health fills its points from that maximum when it comes alive.
    Health& Make(float maxPoints, const char* name = "crate") {
        SceneObject& o = SceneObject::Create(name);
        o.SetActive(false);
        Health& h = o.AddComponent<Health>();
        h._maxPoints = maxPoints;
        o.SetActive(true);
        return h;
    }
    // Counts 60 steps to the second. Adding 0.5 rounds to the nearest whole step, so 0.4 s gives
    // 24 steps even if the product falls slightly short of 24.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(HealthTest, StartsFullDamagesThenDiesAndRemovesItsObject) {
    Health& h = Make(10);
    EXPECT_EQ(h.CurrentPoints(), 10.0f);
    SceneObject& attacker = SceneObject::Create("attacker");
    h.Damaged.Subscribe([this] { calls.push_back("Damaged"); });
    h.Died.Subscribe([this] { calls.push_back("Died"); });
    h.PointsChanged.Subscribe([this, &h] { calls.push_back("points " + std::to_string(int(h.CurrentPoints()))); });
    const engine::Ref<SceneObject> object(&h.GetSceneObject());

    // The first hit takes 10 to 6 and raises Damaged. The second takes 6 to 0 and raises Died in
    // its place. PointsChanged comes first both times.
    h.ApplyDamage(&attacker, 4);
    h.ApplyDamage(&attacker, 6);
    EXPECT_EQ(calls, (gametest::Calls{"points 6", "Damaged", "points 0", "Died"}));
    EXPECT_EQ(h.LastAttacker(), &attacker);
    Step();
    EXPECT_FALSE(object);
}

TEST_F(HealthTest, InvalidArgumentsFailWithTheirMessagesAndChangeNothing) {
    Health& h = Make(10);
    h.PointsChanged.Subscribe([this] { calls.push_back("changed"); });
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Damage points should be positive!", [&] { h.ApplyDamage(nullptr, 0); }},
        {"Heal points should be positive!", [&] { h.Heal(-1); }},
        {"Max points should be positive!", [&] { h.SetMaxPoints(0, true); }},
    };
    for (const auto& [message, call] : cases) {
        try {
            call();
            ADD_FAILURE() << "no failure for: " << message;
        } catch (const engine::Failure& f) {
            EXPECT_STREQ(f.what(), message);
        }
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(h.CurrentPoints(), 10.0f);
    EXPECT_EQ(h.MaxPoints(), 10.0f);

    h.isHealthDataMode = true;
    try {
        (void)h.MaxPoints();
        ADD_FAILURE() << "data mode without data";
    } catch (const engine::Failure& f) {
        EXPECT_STREQ(f.what(), "Health data is not attached!");
    }
    game::HealthData data;
    data.maxPoints = 40;
    h._healthData = &data;
    // The refill uses the data's 40, not the 5 passed in.
    h.SetMaxPoints(5, true);
    EXPECT_EQ(h.CurrentPoints(), 40.0f) << "a refill in data mode goes to the data's maximum";
}

TEST_F(HealthTest, AHealLeavesNoFewerPointsThanTheStoredMaximum) {
    struct Case {
        float max, expected;
    };
    for (const Case c : {Case{100, 100}, Case{5, 13}}) {
        Health& h = Make(c.max);
        // Current points may stand above the maximum: in the second case 10 stays 10 with a
        // maximum of 5, and the heal gives 13. In the first case 13 lies below 100, so the result
        // is 100.
        h.SetCurrentPoints(10);
        h.Heal(3);
        EXPECT_EQ(h.CurrentPoints(), c.expected) << "maximum " << c.max;
    }
}

TEST_F(HealthTest, KillSelfWaitsRealTimeThenDealsALethalHitOrDestroys) {
    Health& child = Make(7, "child");
    SceneObject& parent = SceneObject::Create("parent");
    child.GetSceneObject().SetParent(&parent);
    SceneObject& bare = SceneObject::Create("bare");
    const engine::Ref<SceneObject> childObject(&child.GetSceneObject()), bareObject(&bare);
    SceneObject* killedBy = nullptr;
    // The attacker is read inside the event, while the child still exists; after the steps below
    // it is destroyed.
    child.Died.Subscribe([&] { killedBy = child.LastAttacker(); });

    world->Clock().SetTimeScale(0.0f);  // real time: the wait still ends
    game::HealthSugar::KillSelf(parent, 0.5f, true);
    world->Clock().SetTimeScale(1.0f);
    game::HealthSugar::KillSelf(bare, 0.5f, false);
    world->Clock().SetTimeScale(0.0f);
    Seconds(0.4f);
    // Only 0.4 s of the 0.5 s delay has passed. The next 0.2 s takes it to 0.6 s and past the end,
    // although the time scale is 0.
    EXPECT_TRUE(childObject);
    Seconds(0.2f);
    EXPECT_FALSE(childObject) << "the child's Health took the hit";
    // The hit names the object given to KillSelf as the attacker, even though the Health that took
    // it sits on the child.
    EXPECT_EQ(killedBy, &parent);
    EXPECT_TRUE(parent.IsAlive());

    world->Clock().SetTimeScale(1.0f);
    Seconds(0.6f);
    EXPECT_FALSE(bareObject) << "without a Health the object itself is destroyed after the delay";
}

}  // namespace
