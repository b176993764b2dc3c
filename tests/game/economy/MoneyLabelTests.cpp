// The money label: whole numbers with halves to the even one, its "$", and the bare number while counting up.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/EconomyTestSupport.h"
#include "game/economy/MoneyLabel.h"

namespace gametest {
namespace {

// `text` points at the text of the label built last, so a test with several labels must save the
// pointers it still needs.
class MoneyLabelTest : public EconomyTest {
protected:
    // The object stays inactive until the fields are set, so the label's first enabling already
    // sees its text, its dollar flag and its duration. The default duration of -1 gives a label
    // that writes new money at once.
    game::MoneyLabel& MakeLabel(bool dollar, float countUp = -1.0f) {
        engine::SceneObject& object = Inactive("Money");
        text = &object.AddComponent<engine::TextLabel>();
        auto& label = object.AddComponent<game::MoneyLabel>();
        label._label = text;
        label._useDollarPostfix = dollar;
        label._numericAnimationDuration = countUp;
        object.SetActive(true);
        return label;
    }
    // Turns seconds into whole frames at 60 a second, the added half rounding to the nearest: 0.25
    // gives 15 frames, 0.6 gives 36.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::TextLabel* text = nullptr;
};

TEST_F(MoneyLabelTest, ShowsTheMoneyRoundedHalfToEvenWithOrWithoutTheDollar) {
    struct Case {
        float money;
        bool dollar;
        const char* shown;
    };
    MakeLabel(false);
    game::MoneyLabel& withDollar = MakeLabel(true);
    // Saved here because the next MakeLabel points `text` at the plain label.
    engine::TextLabel* dollarText = text;
    MakeLabel(false);
    // Both halves are needed: 2.5 goes down to 2 and 3.5 up to 4, which plain rounding up or down
    // would not give. The case -0.5 must come out as "0", without a minus sign.
    for (const Case c : {Case{2.5f, false, "2"}, Case{3.5f, false, "4"}, Case{2.5f, true, "2$"},
                         Case{7.6f, true, "8$"}, Case{-0.5f, false, "0"}}) {
        SCOPED_TRACE(c.money);
        db->Money.SetValue(c.money);
        EXPECT_EQ((c.dollar ? dollarText : text)->text, c.shown);
    }
    EXPECT_TRUE(withDollar._useDollarPostfix);
}

TEST_F(MoneyLabelTest, EnablingShowsTheMoneyAtOnceAndFollowsItsChanges) {
    MakeLabel(true);
    EXPECT_EQ(text->text, "50$");
    db->Money.SetValue(123.0f);
    EXPECT_EQ(text->text, "123$");
}

TEST_F(MoneyLabelTest, ACountUpShowsTheBareNumberAllTheWayToTheNewMoney) {
    MakeLabel(true, 0.5f);
    // Longer than the 0.5 s count, so the first run from 0 to 50 has ended.
    Seconds(0.6f);
    EXPECT_EQ(text->text, "50") << "counted up from 0";
    db->Money.SetValue(150.0f);
    Seconds(0.25f);
    // std::stoi stops at the first character that is not a digit, so a "$" would get past it; the
    // comparison with the rebuilt string below is what catches one.
    const int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 50);
    EXPECT_LT(halfway, 150);
    EXPECT_EQ(text->text, std::to_string(halfway)) << "no dollar while counting";
    // 0.25 s and 0.3 s together pass the 0.5 s duration, so the count has reached its end.
    Seconds(0.3f);
    EXPECT_EQ(text->text, "150");
}

}  // namespace
}  // namespace gametest
