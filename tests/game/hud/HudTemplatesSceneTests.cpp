// The game's own hit message and enemy health bar templates on a unit in a loaded scene, and a health bar whose
// colours a scene file gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/health/Health.h"
#include "game/hud/HitMessage.h"
#include "game/hud/UnitHealthDisplay.h"
#include "game/pools/TarnPool.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "support/DuelScene.h"
#include "support/LoadedScene.h"

namespace {

// The unit's JSON with one more child, ahead of its own.
std::string WithChild(std::string unit, const std::string& child) {
    // The new child goes right behind the first opening bracket of a children list, followed by a
    // comma. The unit's text must contain this key with exactly this spacing, and its own list
    // must not be empty, or the comma would have nothing after it.
    const std::string children = "\"children\": [";
    unit.insert(unit.find(children) + children.size(), child + ",");
    return unit;
}

std::string HudLevel() {
    // The tag is what makes the player's kills; a player unit's hits would also vibrate, with a weapon it lacks.
    const std::string player =
        support::UnitJson("Player", "EnemyUnit", 100, 0, 0, R"(, {"type": "UnitNoAttack"}, {"type": "Player"})");
    // The hit message component refers to its unit by the object name "Enemy", so that name has to
    // match the one given to UnitJson. The bar is added as a template under the name "Health Bar",
    // which the tests use in their paths.
    const std::string enemy = WithChild(
        support::UnitJson("Enemy", "EnemyUnit", 60, 0, 6, R"(, {"type": "UnitNoAttack"}, {"type": "Enemy"},
            {"type": "UnitHitMessages", "fields": {"unitDamageable": {"object": "Enemy"},
                                                   "hitMessagePrefab": {"template": "HitMessage"}}})"),
        R"({"template": "EnemyHealthBar", "name": "Health Bar", "transform": {"position": [0, 1.4, 0]}})");
    // References inside the scene are slash-separated paths from a root object, such as
    // "Crate/Bar/Fill". The colour keys are listed with time 1 ahead of time 0, so the colour test
    // also shows that their order in the file does not matter.
    return R"({"objects": [
        {"name": "Boot", "components": [{"type": "TarnCacheEntry"},
            {"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
        )" + player + ",\n" + enemy + R"(,
        {"name": "Crate", "components": [{"type": "Health", "fields": {"_maxPoints": 40}}], "children": [
          {"name": "Bar", "components": [{"type": "Canvas"},
             {"type": "Slider", "fields": {"fillImage": {"object": "Crate/Bar/Fill"}}},
             {"type": "HealthBar", "fields": {"targetHealth": {"object": "Crate"}, "fill": {"object": "Crate/Bar/Fill"},
                "gradient": {"colorKeys": [{"color": "#00FF00", "time": 1}, {"color": "#FF0000", "time": 0}],
                             "alphaKeys": [{"alpha": 1, "time": 0}]}}}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})";
}

class HudTemplatesSceneTest : public support::LoadedSceneTest {
protected:
    void SetUp() override {
        LoadedSceneTest::SetUp();
        Load("Hud", HudLevel());
        // Two frames pass before a test looks at the scene, so the bars have had time to take
        // their first values.
        Step(2);
    }
    // The hit goes through the enemy's UnitDamageable with the player's unit as the attacker,
    // which is what lets the display tell whose kill it was.
    void HitEnemy(int damage) { On<game::UnitDamageable>("Enemy").ApplyDamage(On<game::EnemyUnit>("Player"), damage); }
};

TEST_F(HudTemplatesSceneTest, AnEnemyPlacedInTheLevelShowsItsHealthBeforeItsFirstHit) {
    // The text equals the 60 points the level gives the enemy, with no hit dealt yet.
    EXPECT_EQ(On<engine::TextLabel>("Enemy/Health Bar/Bar/Value").text, "60");
    EXPECT_FLOAT_EQ(On<engine::Image>("Enemy/Health Bar/Bar/Fill").FillAmount(), 1.0f);
}

TEST_F(HudTemplatesSceneTest, AHitPopsItsNumberOverTheEnemyAndItsBarShowsWhatIsLeft) {
    HitEnemy(7);
    // The pool is looked up by template name and holds its instances in order. Both `at` calls
    // throw if no message was taken from the pool, which fails the test.
    engine::SceneObject& message = *game::TarnPool::PoolDictionary().at("HitMessage").at(0).Get();
    EXPECT_TRUE(message.ActiveInHierarchy());
    EXPECT_EQ(message.GetComponent<game::HitMessage>()->MessageText->text, "7");
    const engine::Vector3 above = Object("Enemy").GetTransform().Position() + engine::Vector3{0.0f, 2.0f, 0.0f};
    // The message may appear up to a third of a unit away from the point 2 units above the enemy;
    // the small extra term allows for float rounding.
    EXPECT_LE(engine::Vector3::Distance(message.GetTransform().Position(), above), 1.0f / 3.0f + 1e-5f);

    // 60 - 7 leaves 53, and the fill shows 53 / 60 of the bar.
    EXPECT_EQ(On<engine::TextLabel>("Enemy/Health Bar/Bar/Value").text, "53");
    EXPECT_FLOAT_EQ(On<engine::Image>("Enemy/Health Bar/Bar/Fill").FillAmount(), 53.0f / 60.0f);

    // 75 steps at 60 per second are 1.25 s, just past the 1.2 s the message stays up.
    Step(75);
    EXPECT_FALSE(message.ActiveInHierarchy()) << "back in the pool after 1.2 s";
}

TEST_F(HudTemplatesSceneTest, ThePlayersKillHidesTheEnemysBar) {
    // The hit equals the enemy's full 60 points, so it kills.
    HitEnemy(60);
    // Only the child "Bar" is switched off. The display component sits on its parent, so its state
    // can still be read below.
    EXPECT_FALSE(Object("Enemy/Health Bar/Bar").ActiveSelf());
    const auto& display = On<game::UnitHealthDisplay>("Enemy/Health Bar");
    EXPECT_FALSE(display.IsAlive());
    EXPECT_TRUE(display.KilledByPlayer());
}

TEST_F(HudTemplatesSceneTest, AHealthBarColoursItsFillByTheGradientOfTheSceneFile) {
    // A reference, not a copy, so the check after the damage sees the new colour.
    const engine::Image& fill = On<engine::Image>("Crate/Bar/Fill");
    EXPECT_EQ(fill.color.ToHexRGBA(), "00FF00FF");
    // 40 - 30 leaves 10, a share of 0.25, so the colour lies a quarter of the way from red at time
    // 0 to green at time 1.
    On<game::Health>("Crate").ApplyDamage(nullptr, 30.0f);
    EXPECT_FLOAT_EQ(On<engine::Slider>("Crate/Bar").Value(), 10.0f);
    EXPECT_EQ(fill.color, (engine::Color{0.75f, 0.25f, 0.0f, 1.0f}));
}

}  // namespace
