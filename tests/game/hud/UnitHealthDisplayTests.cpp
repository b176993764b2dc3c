/*
 * Drives a health widget through hits on the enemy it hangs under and checks what the player would
 * see: the number, the fill, the bar, and the coins a kill releases. Damage enters through
 * ApplyDamage, the health changes, and the widget follows it; at zero it hides its bar and settles
 * whose kill it was. The set-up builds the HUD first, then a unit tagged as the player, a rival
 * attacker and the enemy with its widget. Coin counts and money are read through the FlyingUITest
 * base, and coins pay only after a delay, so money checks must first let time pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/FlyingUITestSupport.h"
#include "game/hud/UnitHealthDisplay.h"
#include "game/persistence/QMath.h"
#include "game/ui/UiValueContainerText.h"
#include "game/units/UnitTag.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using game::UnitHealthDisplay;
using gametest::BuildUnit;
using gametest::UnitParts;

// An enemy with its widget hanging under it: a bar with a fill and a number, as the widget template has them;
// in a scene whose HUD flies the player's coins.
class UnitHealthDisplayTest : public gametest::FlyingUITest {
protected:
    void SetUp() override {
        FlyingUITest::SetUp();
        MakeHud();
        // The tag is what makes the player's kills; a player unit's hits would also vibrate, with a weapon it lacks.
        player = BuildUnit<game::EnemyUnit>("player", 100);
        player.root->AddComponent<game::Player>();
        player.root->SetActive(true);
        other = BuildUnit<game::EnemyUnit>("other enemy", 100);
        other.root->SetActive(true);

        enemy = Enemy();
    }

    // An enemy straight ahead of the camera, with its widget.
    UnitParts Enemy() {
        // This local hides the member of the same name, which is assigned in SetUp. After a later
        // call Hit still strikes the first enemy, while bar, fill, text and display have moved on
        // to the newest widget.
        UnitParts enemy = BuildUnit<game::EnemyUnit>("enemy", 80);
        enemy.root->GetTransform().SetPosition(kAhead);
        SceneObject& widget = SceneObject::Create("widget", enemy.root);
        bar = &SceneObject::Create("bar", &widget);
        fill = &SceneObject::Create("fill", bar).AddComponent<engine::Image>();
        SceneObject& number = SceneObject::Create("number", bar);
        text = &number.AddComponent<engine::TextLabel>();
        auto& writer = number.AddComponent<game::UiValueContainerText>();
        writer.textUi = text;
        display = &widget.AddComponent<UnitHealthDisplay>();
        display->unitHealth = enemy.health;
        display->uiValueContainer = &writer;
        display->uiHealthFilling = fill;
        display->_bar = bar;
        // Activated last, once the widget's references are filled in, so that it starts with its
        // health, number, fill and bar in place.
        enemy.root->SetActive(true);
        return enemy;
    }

    void Hit(const UnitParts& from, int damage) { enemy.damageable->ApplyDamage(*from.unit, damage); }

    // The camera at the origin sees it at the middle of the screen.
    static constexpr engine::Vector3 kAhead{0.0f, 0.0f, 10.0f};

    engine::CapturingSink log;
    UnitParts player, other, enemy;
    SceneObject* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::TextLabel* text = nullptr;
    UnitHealthDisplay* display = nullptr;
};

TEST_F(UnitHealthDisplayTest, AHitShowsTheHealthLeftAsANumberAndAFill) {
    Hit(player, 20);
    EXPECT_EQ(text->text, "60");
    // 80 - 20 leaves 60, and 60 / 80 is 0.75.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_TRUE(display->IsAlive());
}

TEST_F(UnitHealthDisplayTest, TheDeathHidesTheBarForGoodEvenAcrossARespawn) {
    Hit(player, 80);
    EXPECT_EQ(text->text, "0");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(display->IsAlive());

    // The bar is shown by hand so that a second run of the death handling would be seen hiding it
    // again. It is then hidden by hand, so that the checks after the respawn can tell whether the
    // respawn shows it.
    bar->SetActive(true);
    enemy.health->SetHealth(0);  // a second change at 0 handles no second death
    EXPECT_TRUE(bar->ActiveSelf());
    bar->SetActive(false);

    enemy.respawn->OnUnitRespawned.Invoke();
    EXPECT_EQ(enemy.health->Health(), 80);
    EXPECT_EQ(text->text, "80") << "the number still follows the health";
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(display->IsAlive());
}

TEST_F(UnitHealthDisplayTest, WithoutANumberOrAFillTheDeathStillHidesTheBar) {
    display->uiValueContainer.Reset();
    display->uiHealthFilling.Reset();
    // The label is emptied and the fill is still at 1, so a write to either through a leftover
    // reference would show after the hit for 30. The second hit brings the total to 80 and kills.
    text->SetText("");
    Hit(player, 30);
    EXPECT_EQ(text->text, "");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    Hit(player, 50);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(UnitHealthDisplayTest, OnlyTheRecordedPlayerCountsAsThePlayersKill) {
    struct Case {
        const char* killer;
        bool byPlayer;
    };
    const Case cases[] = {{"player", true}, {"other enemy", false}, {"gone", false}};
    // The same enemy is refilled and killed again in each round, so the answer must be worked out
    // anew: the second round has to turn the first one's true back to false. The last round has no
    // attacker at all, passed as null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killer);
        enemy.health->UpdateHealthToMax();
        const std::string killer = c.killer;
        if (killer == "player") Hit(player, 80);
        else if (killer == "other enemy") Hit(other, 80);
        else enemy.damageable->ApplyDamage(nullptr, 80);
        EXPECT_EQ(display->KilledByPlayer(), c.byPlayer);
    }
}

TEST_F(UnitHealthDisplayTest, AWidgetLeftWithoutAHealthTakesTheUnitsItHangsUnder) {
    UnitParts second = BuildUnit<game::EnemyUnit>("second", 50);
    SceneObject& widget = SceneObject::Create("widget", second.root);
    SceneObject& secondBar = SceneObject::Create("bar", &widget);
    auto& secondFill = secondBar.AddComponent<engine::Image>();
    // unitHealth is left unset here; the widget finds the health of the unit above it by the time
    // it is active. The hit for 10 leaves 40 of 50, a fill of 0.8.
    auto& secondDisplay = widget.AddComponent<UnitHealthDisplay>();
    secondDisplay.uiHealthFilling = &secondFill;
    secondDisplay._bar = &secondBar;
    second.root->SetActive(true);

    second.damageable->ApplyDamage(*player.unit, 10);
    EXPECT_FLOAT_EQ(secondFill.FillAmount(), 0.8f);
    EXPECT_EQ(secondDisplay.unitHealth.Get(), second.health);
}

TEST_F(UnitHealthDisplayTest, ADisabledWidgetNoLongerFollowsTheHealth) {
    // The blow that follows is a lethal one, so neither an ordinary update nor the death may reach
    // the disabled widget: the number stays at the full 80 and the bar stays up.
    display->SetEnabled(false);
    Hit(player, 80);
    EXPECT_EQ(text->text, "80");
    EXPECT_TRUE(bar->ActiveSelf());
}

TEST_F(UnitHealthDisplayTest, ThePlayersKillReleasesCoinsFromTheWidgetThatPayWhenTheirTimeComes) {
    Hit(player, 80);  // one blow: the pipeline names its attacker only after the death is announced
    const int coins = CoinsOut();
    EXPECT_GE(coins, 3);
    EXPECT_LE(coins, 5);
    for (int i = 0; i < coins; ++i) {
        const engine::Vector2 start = engine::ScreenPointOf(Coin(static_cast<std::size_t>(i)));
        // The coins start where the enemy is seen: kAhead lies on the camera's axis, which
        // projects to (270, 480), the middle of a 540 by 960 screen.
        EXPECT_NEAR(start.x, 270.0f, 0.01f);
        EXPECT_NEAR(start.y, 480.0f, 0.01f);
    }
    Seconds(kMoneyDelay);
    // Each coin is worth one unit of money, and by the end of the delay all of them have paid.
    EXPECT_EQ(Money(), kStartMoney + static_cast<float>(coins));

    const int out = CoinsOut();
    // The health is set to zero once more after the death; the count of coins must not move.
    enemy.health->SetHealth(0);
    EXPECT_EQ(CoinsOut(), out) << "the coins of one death are released once";
}

TEST_F(UnitHealthDisplayTest, TheKillingBlowDecidesWhoseKillItIs) {
    struct Case {
        const char* name;
        UnitParts* first;
        UnitParts* last;
        bool coins;
    };
    for (const Case& c : {Case{"the player finishes another's work", &other, &player, true},
                          Case{"another finishes the player's work", &player, &other, false}}) {
        SCOPED_TRACE(c.name);
        UnitParts victim = Enemy();
        // Coins from the round before may still be out, so each kill is judged by the change in
        // the count and not by the count itself.
        const int before = CoinsOut();
        // The victim has 80 health, so 79 wounds it and the last 1 kills. The one who did nearly
        // all the damage gets no credit for it.
        victim.damageable->ApplyDamage(*c.first->unit, 79);
        victim.damageable->ApplyDamage(*c.last->unit, 1);
        EXPECT_EQ(CoinsOut() > before, c.coins);
    }
}

TEST_F(UnitHealthDisplayTest, AKillCountsThreeToFiveCoinsFourTwiceAsOftenAsEitherEnd) {
    // A fixed seed makes the 80 draws the same on each run. With four twice as likely as three or
    // five, about 20, 40 and 20 kills are expected, which leaves room for the plain greater-than
    // checks below.
    game::QMath::FixSeed(11);
    std::map<int, int> seen;
    for (int kill = 0; kill < 80; ++kill) {
        UnitParts victim = Enemy();
        const int before = CoinsOut();
        victim.damageable->ApplyDamage(*player.unit, 79);
        victim.damageable->ApplyDamage(*player.unit, 1);
        ++seen[CoinsOut() - before];
    }
    // Three different counts with a lowest of 3 and a highest of 5 can only be 3, 4 and 5. The
    // size is checked before seen is indexed, because indexing a map adds a missing key.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 5);
    EXPECT_GT(seen[4], seen[3]);
    EXPECT_GT(seen[4], seen[5]);
}

TEST_F(UnitHealthDisplayTest, AKillByAnotherReleasesNoCoins) {
    Hit(other, 79);
    Hit(other, 1);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(CoinsOut(), 0);
    // Waits out the payment delay, so that money on its way without a visible coin would be caught
    // too.
    Seconds(kMoneyDelay);
    EXPECT_EQ(Money(), kStartMoney);
}

TEST_F(UnitHealthDisplayTest, WithoutASpawnerThePlayersKillSaysSoAndTheDeathGoesOn) {
    // The spawner is removed before the kill, so the widget finds none when it comes to release
    // coins. That must cost the coins and one logged error, and not the hiding of the bar.
    world->Destroy(&spawner->GetSceneObject());
    Step();
    Hit(player, 79);
    Hit(player, 1);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FALSE(display->IsAlive());
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"No FlyingUISpawner in the scene: the kill under \"widget\" releases no coins"});
}

}  // namespace
