#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/UnitHealthDisplay.h"
#include "game/ui/UiValueContainerText.h"
#include "game/units/UnitTag.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using game::UnitHealthDisplay;
using gametest::BuildUnit;
using gametest::UnitParts;

// An enemy with its widget hanging under it: a bar with a fill and a number, as the widget template has them.
class UnitHealthDisplayTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        // The tag is what makes the player's kills; a player unit's hits would also vibrate, with a weapon it lacks.
        player = BuildUnit<game::EnemyUnit>("player", 100);
        player.root->AddComponent<game::Player>();
        player.root->SetActive(true);
        other = BuildUnit<game::EnemyUnit>("other enemy", 100);
        other.root->SetActive(true);

        enemy = BuildUnit<game::EnemyUnit>("enemy", 80);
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
        enemy.root->SetActive(true);
    }

    void Hit(const UnitParts& from, int damage) { enemy.damageable->ApplyDamage(*from.unit, damage); }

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
    auto& secondDisplay = widget.AddComponent<UnitHealthDisplay>();
    secondDisplay.uiHealthFilling = &secondFill;
    secondDisplay._bar = &secondBar;
    second.root->SetActive(true);

    second.damageable->ApplyDamage(*player.unit, 10);
    EXPECT_FLOAT_EQ(secondFill.FillAmount(), 0.8f);
    EXPECT_EQ(secondDisplay.unitHealth.Get(), second.health);
}

TEST_F(UnitHealthDisplayTest, ADisabledWidgetNoLongerFollowsTheHealth) {
    display->SetEnabled(false);
    Hit(player, 80);
    EXPECT_EQ(text->text, "80");
    EXPECT_TRUE(bar->ActiveSelf());
}

}  // namespace
