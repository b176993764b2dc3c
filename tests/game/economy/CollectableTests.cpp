// Items picked up in the level: coins, the cure bonus, and the picker that takes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/CollectablesPicker.h"
#include "game/economy/Coin.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/InstantCureBonus.h"
#include "game/health/Health.h"

namespace gametest {
namespace {

// Checks what picking an item up does to the money, to health and to the item itself. Item builds
// a ready collectable; a test then calls Pick directly or hands the item's collider to a
// CollectablesPicker, as a trigger contact would. Time is stepped in frames to see when a picked
// item leaves the scene. Money starts at 50 and is read both live and from the store.
class CollectableTest : public EconomyTest {
protected:
    // An item of that kind with its trigger, ready in the scene.
    template <typename T>
    T& Item(const std::string& name, float lifeTimeAfterPick) {
        // The trigger, the component and its lifetime are all in place before the object becomes
        // active.
        engine::SceneObject& object = Inactive(name);
        object.AddComponent<engine::SphereCollider>().isTrigger = true;
        T& item = object.AddComponent<T>();
        item._lifeTimeAfterPick = lifeTimeAfterPick;
        object.SetActive(true);
        return item;
    }
    // The lookup is by the base type, so it finds the sphere collider; the item must have one.
    static engine::Collider& ColliderOf(engine::Component& c) { return *c.GetSceneObject().GetComponent<engine::Collider>(); }
    // Adding 0.5 rounds to the nearest frame at 60 per second: 0.5 seconds gives 30.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(CollectableTest, ACoinPaysItsCostAndSwitchesOnItsEffect) {
    game::Coin& coin = Item<game::Coin>("coin", 1);
    coin._cost = 3;
    // The effect starts inactive as a child of the coin, so the pick has to be what switches it
    // on.
    engine::SceneObject& effect = Inactive("sparkle", &coin.GetSceneObject());
    coin._pickEffect = &effect;
    engine::SceneObject& owner = engine::SceneObject::Create("player");

    coin.Pick(owner);
    EXPECT_TRUE(coin.IsPicked());
    EXPECT_EQ(Money(), kStartMoney + 3);
    EXPECT_EQ(StoredMoney(), 53) << "the store keeps every change";
    EXPECT_TRUE(effect.ActiveSelf());
}

TEST_F(CollectableTest, APickedItemStaysForItsLifetimeThenGoesOrStaysForGoodWhenNegative) {
    struct Case {
        float lifeTime;
        bool thereAfterHalf;
        bool thereAfterMore;
    };
    // The checks fall at 0.5 and 5.5 seconds after the pick. A lifetime of 1 passes the first and
    // is gone by the second, 0 is gone by the first, and -1 outlasts both.
    for (const Case c : {Case{1, true, false}, Case{0, false, false}, Case{-1, true, true}}) {
        game::Coin& coin = Item<game::Coin>("coin", c.lifeTime);
        // The coin may be destroyed while time is stepped, so the test watches it through a Ref,
        // which turns false then; the plain reference must not be used after that.
        const engine::Ref<game::Coin> item(&coin);
        coin.Pick(engine::SceneObject::Create("player"));
        StepSeconds(0.5f);
        EXPECT_EQ(static_cast<bool>(item), c.thereAfterHalf) << c.lifeTime;
        StepSeconds(5);
        EXPECT_EQ(static_cast<bool>(item), c.thereAfterMore) << c.lifeTime;
    }
}

TEST_F(CollectableTest, AnItemIsPickedOnceTheSecondPickFailsAndThePickerPassesItBy) {
    // The negative lifetime keeps the picked coin in the scene, so it can be touched again two
    // seconds later.
    game::Coin& coin = Item<game::Coin>("coin", -1);
    engine::SceneObject& player = engine::SceneObject::Create("player");
    auto& picker = player.AddComponent<game::CollectablesPicker>();
    std::vector<std::string> picked;
    // The event passes the object that did the picking, so the recorded name is the player's and
    // not the coin's.
    picker.Picked.Subscribe([&](engine::SceneObject& by) { picked.push_back(by.GetName()); });

    picker.OnTriggerEnter(ColliderOf(coin));
    EXPECT_TRUE(coin.IsPicked());
    EXPECT_EQ(picked, std::vector<std::string>{"player"});
    StepSeconds(2);
    picker.OnTriggerEnter(ColliderOf(coin));
    EXPECT_EQ(picked.size(), 1u) << "an item already picked is left alone";
    EXPECT_EQ(Money(), kStartMoney + 1);
    // Calling Pick directly on a picked item throws, while the picker checks first and skips it.
    // Either way the money stays at 51, the start plus the coin's default cost of 1.
    try {
        coin.Pick(player);
        ADD_FAILURE() << "a second pick went through";
    } catch (const engine::Failure& e) {
        EXPECT_STREQ(e.what(), "Already picked!");
    }
    EXPECT_EQ(Money(), kStartMoney + 1);
}

TEST_F(CollectableTest, ThePickerIgnoresWhatIsNotCollectable) {
    auto& picker = engine::SceneObject::Create("player").AddComponent<game::CollectablesPicker>();
    int picks = 0;
    picker.Picked.Subscribe([&](engine::SceneObject&) { ++picks; });
    // The wall has a collider but no collectable component, so no pick is reported.
    auto& wall = engine::SceneObject::Create("wall").AddComponent<engine::SphereCollider>();
    picker.OnTriggerEnter(wall);
    EXPECT_EQ(picks, 0);
}

TEST_F(CollectableTest, TheCureBonusHealsAFrameworkHealthOrElseThePickersUnit) {
    // A framework Health of 10 points healed by 3 ends at no less than its maximum.
    struct Case {
        float maxPoints;
        float expected;
    };
    // The result is the larger of healed points and maximum. With a maximum of 100, 10 + 3 = 13 is
    // lifted to 100; with a maximum of 5, the 13 stays, above the maximum.
    for (const Case c : {Case{100, 100}, Case{5, 13}}) {
        engine::SceneObject& owner = Inactive("barrel");
        auto& health = owner.AddComponent<game::Health>();
        health._maxPoints = c.maxPoints;
        owner.SetActive(true);
        // The points are set to 10 in both cases, even where the maximum is 5.
        health.SetCurrentPoints(10);
        game::InstantCureBonus& cure = Item<game::InstantCureBonus>("cure", 0);
        cure._healPoints = 3;
        cure.Pick(owner);
        EXPECT_EQ(health.CurrentPoints(), c.expected) << c.maxPoints;
    }

    // The second half goes through the picker on a player unit, whose health is the unit's own: 40
    // + 26 = 66.
    UnitParts player = BuildUnit<game::PlayerUnit>("player", 100);
    auto& picker = player.root->AddComponent<game::CollectablesPicker>();
    player.root->SetActive(true);
    player.health->SetHealth(40);
    game::InstantCureBonus& cure = Item<game::InstantCureBonus>("cure", 0);
    cure._healPoints = 25.5f;
    picker.OnTriggerEnter(ColliderOf(cure));
    EXPECT_EQ(player.health->Health(), 66) << "25.5 rounds to the even 26";
}

TEST_F(CollectableTest, ACureBonusPickedByWhatHasNoHealthSaysSo) {
    game::InstantCureBonus& cure = Item<game::InstantCureBonus>("cure", -1);
    cure._healPoints = 10;
    try {
        // The crate has neither kind of health, and the error has to name both the picker and the
        // item.
        cure.Pick(engine::SceneObject::Create("crate"));
        ADD_FAILURE() << "healed nothing silently";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("\"crate\" picked cure"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace gametest
