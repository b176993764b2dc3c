// Value labels bound to a TrackableValue: redraws, count-ups, punches and their binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/FrameTestSupport.h"
#include "game/hud/TrackableValueUI.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::PunchMode;
using game::TrackableRef;
using game::TrackableValue;

// Drives value labels through enabling, value changes, disabling and destruction, and checks their
// text, the scale of the label and icon, and the log. A test makes a holder with a value and an
// inactive label pointed at it, then activates the label, which binds to the value and draws. From
// then on SetValue drives the redraws, while count-ups and punches need frames to advance. Punches
// are seen as a scale that differs from the one set up here.
template <typename T>
class ValueHolder : public engine::Component {
public:
    TrackableValue<T> value;
};

// Shows the value of whichever holder the test points it at.
template <typename T>
class HeldValueLabel : public game::TrackableValueUI<T> {
public:
    engine::Ref<ValueHolder<T>> holder;

    TrackableRef<T> FindTrackable() override {
        // An empty result says there is nothing to bind to, and the label turns that into an error
        // when it is enabled.
        if (!holder) return {};
        return {*holder, holder->value};
    }
};

class TrackableValueUITest : public gametest::WorldTest {
protected:
    // Different from the label's scale and from one, so a punch that returned the icon to a
    // default size would be noticed.
    static constexpr Vector3 kIconScale{2.0f, 2.0f, 2.0f};
    static constexpr Vector3 kLabelScale{1.0f, 1.0f, 1.0f};

    template <typename T = float>
    HeldValueLabel<T>& MakeLabel(ValueHolder<T>& holder, PunchMode mode, float countUp = -1.0f) {
        // The label is handed back inactive so that a test can still change its fields; they have
        // to be set before it is enabled. The text and icon members follow the label made last, so
        // check an earlier label before making another.
        SceneObject& object = Inactive("Money");
        text = &object.AddComponent<engine::TextLabel>();
        icon = &SceneObject::Create("Icon", &object).GetTransform();
        icon->SetLocalScale(kIconScale);
        auto& label = object.AddComponent<HeldValueLabel<T>>();
        label._label = text;
        label._icon = icon;
        label._punchMode = mode;
        label._numericAnimationDuration = countUp;
        label.holder = &holder;
        return label;
    }
    template <typename T = float>
    ValueHolder<T>& MakeHolder(T value) {
        auto& holder = SceneObject::Create("Store").AddComponent<ValueHolder<T>>();
        holder.value.SetValue(value);
        return holder;
    }
    // Adding 0.5 rounds to the nearest frame; a product just under a whole number, as 0.3 * 60 may
    // come out, would otherwise lose a frame.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    bool IconPunched() const { return !(icon->LocalScale() == kIconScale); }
    bool LabelPunched() const { return !(text->GetTransform().LocalScale() == kLabelScale); }

    engine::CapturingSink log;
    engine::TextLabel* text = nullptr;
    engine::Transform* icon = nullptr;
};

TEST_F(TrackableValueUITest, ACountUpStartsAtTheLastEndNotAtZeroAndPunchesTheIconWhenDone) {
    auto& money = MakeHolder(200.0f);
    auto& label = MakeLabel(money, PunchMode::Icon, 0.5f);
    label.GetSceneObject().SetActive(true);

    // The first count starts at 0.
    Seconds(0.25f);
    // At 0.25 s of a 0.5 s count the text has to lie strictly between the ends. No exact number is
    // expected, so the curve of the count is left open.
    const int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 200);
    EXPECT_FALSE(IconPunched());
    Seconds(0.3f);
    EXPECT_EQ(text->text, "200");
    // The punch follows the count's end, even though it ended within the first moments after enabling.
    Step(2);
    EXPECT_TRUE(IconPunched());
    Seconds(0.5f);
    EXPECT_EQ(icon->LocalScale(), kIconScale);

    money.value.SetValue(250.0f);
    // Three frames are a tenth of the count, so a count begun again at zero would still be far
    // below 200.
    Step(3);
    const int next = std::stoi(text->text);
    EXPECT_GE(next, 200);
    EXPECT_LT(next, 250);
    Seconds(0.6f);
    EXPECT_EQ(text->text, "250");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(TrackableValueUITest, AChangeWithinATenthOfASecondOfEnablingRedrawsWithoutAPunch) {
    auto& money = MakeHolder(5.0f);
    MakeLabel(money, PunchMode::Icon).GetSceneObject().SetActive(true);
    // Read without a step: with no count-up, enabling draws the value immediately.
    EXPECT_EQ(text->text, "5");

    // Three frames are 0.05 s, still inside the tenth of a second in which changes do not punch.
    Step(3);
    money.value.SetValue(6.5f);
    EXPECT_EQ(text->text, "6.5");
    Step(2);
    EXPECT_FALSE(IconPunched());

    // Now well past that tenth, so the same kind of change does punch.
    Seconds(0.2f);
    money.value.SetValue(7.0f);
    EXPECT_EQ(text->text, "7");
    Step(2);
    EXPECT_TRUE(IconPunched());
}

// The icon is set to 3 after a scale of 2 was recorded, which tells three outcomes apart two
// frames after the change: still 3 means untouched, 2 means put back to the recorded size, and
// anything else means a punch is under way. Both puts the icon back but punches the label alone.
TEST_F(TrackableValueUITest, EachPunchModePunchesItsPartFromTheScaleRecordedWhenEnabled) {
    static constexpr Vector3 kLeft{3.0f, 3.0f, 3.0f};
    enum class Icon { Left, Recorded, Punched };
    struct Case {
        PunchMode mode;
        Icon icon;
        bool labelPunched;
    };
    for (const Case c : {Case{PunchMode::Icon, Icon::Punched, false}, Case{PunchMode::Label, Icon::Left, true},
                         Case{PunchMode::Both, Icon::Recorded, true}, Case{PunchMode::None, Icon::Left, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& money = MakeHolder(1.0f);
        auto& label = MakeLabel(money, c.mode);
        label.GetSceneObject().SetActive(true);
        Seconds(0.2f);
        EXPECT_EQ(label.CanPunch(), c.mode != PunchMode::None);
        // Left grown by something else: a punch of the icon, and Both, start from the recorded size.
        icon->SetLocalScale(kLeft);
        money.value.SetValue(2.0f);
        Step(2);
        const Vector3 iconScale = icon->LocalScale();
        const Icon seen = iconScale == kLeft ? Icon::Left : iconScale == kIconScale ? Icon::Recorded : Icon::Punched;
        EXPECT_EQ(seen, c.icon);
        EXPECT_EQ(LabelPunched(), c.labelPunched);
    }
}

// Ten changes a frame apart interrupt one punch after another. If a punch started from the scale
// it found, the error would build up and the icon would not settle at exactly its recorded size.
TEST_F(TrackableValueUITest, APunchCutShortByTheNextStartsAgainFromTheRecordedScale) {
    auto& money = MakeHolder(1.0f);
    MakeLabel(money, PunchMode::Icon).GetSceneObject().SetActive(true);
    Seconds(0.2f);
    for (int i = 0; i < 10; ++i) {
        money.value.SetValue(static_cast<float>(i + 2));
        Step(1);
    }
    Seconds(0.5f);
    EXPECT_EQ(icon->LocalScale(), kIconScale);
}

TEST_F(TrackableValueUITest, EnablingAgainBindsToTheValueFoundThen) {
    auto& first = MakeHolder(1.0f);
    auto& second = MakeHolder(20.0f);
    auto& label = MakeLabel(first, PunchMode::None);
    label.GetSceneObject().SetActive(true);
    EXPECT_EQ(text->text, "1");

    // The holder is swapped while the label is disabled, since the value is looked up on enabling.
    // The later change to the first value shows that the old binding is gone and not merely joined
    // by a new one.
    label.SetEnabled(false);
    label.holder = &second;
    label.SetEnabled(true);
    EXPECT_EQ(text->text, "20");
    first.value.SetValue(2.0f);
    EXPECT_EQ(text->text, "20");
    second.value.SetValue(21.0f);
    EXPECT_EQ(text->text, "21");

    // Disabled, it follows nothing.
    label.SetEnabled(false);
    second.value.SetValue(22.0f);
    EXPECT_EQ(text->text, "21");
}

// The order matters: the value goes first, so that both disabling and destroying the label have to
// let go of something that no longer exists.
TEST_F(TrackableValueUITest, ALabelOutlivingItsValueLetsGoOfItSafely) {
    auto& money = MakeHolder(3.0f);
    auto& label = MakeLabel(money, PunchMode::Icon);
    label.GetSceneObject().SetActive(true);
    world->DestroyImmediate(&money.GetSceneObject());
    label.SetEnabled(false);
    world->DestroyImmediate(&label.GetSceneObject());
    Step();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(TrackableValueUITest, AKindThatFindsNoValueFailsWhenEnabled) {
    auto& money = MakeHolder(3.0f);
    auto& label = MakeLabel(money, PunchMode::Icon);
    // With no holder the lookup returns nothing. The error is in the log right after activation,
    // before any frame has run.
    label.holder = nullptr;
    label.GetSceneObject().SetActive(true);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"HeldValueLabel<float> on \"Money\" found no value to show. "
                                                     "(in HeldValueLabel<float> on Money)"});
}

// A text value works as long as no count-up is asked for, as the first label shows; the second one
// shares the same holder and differs only in its duration of 0.5.
TEST_F(TrackableValueUITest, ACountUpOfAValueThatIsNoNumberFails) {
    auto& title = MakeHolder<std::string>("Gold");
    MakeLabel<std::string>(title, PunchMode::None).GetSceneObject().SetActive(true);
    EXPECT_EQ(text->text, "Gold");

    auto& counted = MakeLabel<std::string>(title, PunchMode::None, 0.5f);
    counted.GetSceneObject().SetActive(true);
    // A hard assertion, because the next line reads the first entry. There rfind from position 0
    // tests the beginning of the message, leaving the rest open.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("If you want numeric animation, label also should be float or int!", 0), 0u)
        << log.Errors()[0];
}

// The change comes at 0.2 s, so its count waits until 0.7 s and ends at 1.2 s. The text is
// therefore still 0 at 0.6 s and final at 1.3 s. Halves go to the even neighbour: 2.5 shows as 2
// and 3.5 as 4. Without a count-up the fraction would be kept, as 6.5 is in an earlier test.
TEST_F(TrackableValueUITest, TheCountUpWaitsItsDelayAndShowsWholeNumbersRoundedHalfToEven) {
    auto& money = MakeHolder(0.0f);
    auto& label = MakeLabel(money, PunchMode::None, 0.5f);
    label._numericAnimationDelay = 0.5f;
    label.GetSceneObject().SetActive(true);
    Seconds(0.2f);
    money.value.SetValue(2.5f);
    Seconds(0.4f);
    EXPECT_EQ(text->text, "0");
    Seconds(0.7f);
    EXPECT_EQ(text->text, "2");
    EXPECT_EQ(label.FloatToText(3.5f), "4");
}

}  // namespace
