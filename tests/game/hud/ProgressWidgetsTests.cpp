// The start screen's location bar, the dot rows and the fill bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/FrameTestSupport.h"
#include "game/frame/GameplaySettings.h"
#include "game/hud/DotView.h"
#include "game/hud/FillBarBase.h"
#include "game/hud/NextLocationProgressBar.h"
#include "game/hud/PlayerToFinishFillBar.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// Checks the widgets that show progress: a row of level points with a next-location icon, rows of
// dots bound to a value, and bars filled by a fraction. The location bar tests call Draw directly
// without stepping a frame, while the dot and fill bar tests let activation, value changes and
// frames do the work. Small subclasses supply the value or fraction that the base classes ask for.
// The two colours differ, so a filled point can be told from an untouched one.
constexpr Color kDesigned{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kFilled{0.0f, 1.0f, 0.0f, 1.0f};

// Builds a bar with five points, matching the five levels per location in the settings. The
// settings have to be registered before Draw is called, because the colour, the scale and the
// icons come from them.
class LocationBarTest : public gametest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto asset = std::make_unique<game::GameplaySettings>();
        asset->SetName("GameplaySettings");
        game::GameplaySettings& settings = engine::Resources::Add(std::move(asset));
        settings.levelsCountToSwitchLocation = 5;
        settings.filledLocationIndicatorColor = kFilled;
        settings.currentLevelIndicatorScale = 1.5f;
        for (const char* name : {"Plaza", "Road", "Yard"}) {
            auto icon = std::make_unique<engine::Sprite>();
            icon->SetName(name);
            settings.locationIcons.push_back(&engine::Resources::Add(std::move(icon)));
        }
        SceneObject& object = SceneObject::Create("Bar");
        bar = &object.AddComponent<game::NextLocationProgressBar>();
        SceneObject& icon = SceneObject::Create("Icon", &object);
        bar->_nextLocationImage = &icon.AddComponent<engine::Image>();
        for (int k = 0; k < 5; ++k) {
            SceneObject& point = SceneObject::Create("Point", &object);
            point.AddComponent<engine::Image>().color = kDesigned;
            labels.push_back(&SceneObject::Create("Number", &point).AddComponent<engine::TextLabel>());
            // A placeholder the bar would not write itself, so a label that still reads "-" was
            // left alone.
            labels.back()->SetText("-");
            bar->_points.push_back(&point.AddComponent<game::LocationIndicatorPoint>());
        }
    }
    Color PointColor(int k) const { return bar->_points[k]->GetSceneObject().GetComponent<engine::Image>()->color; }
    float PointScale(int k) const { return bar->_points[k]->GetTransform().LocalScale().x; }

    game::NextLocationProgressBar* bar = nullptr;
    std::vector<engine::TextLabel*> labels;
};

// Slot 7 % 5 + 1 = 3 is index 2, and its label shows the level to be played, 7 + 1 = 8. The
// current point is enlarged but keeps its designed colour, as it is not passed yet.
TEST_F(LocationBarTest, SevenPassedOfFivePerLocationFillsTwoAndEnlargesTheThirdShowingEight) {
    bar->Draw(7, 2);
    EXPECT_EQ(PointColor(0), kFilled);
    EXPECT_EQ(PointColor(1), kFilled);
    EXPECT_EQ(labels[2]->text, "8");
    EXPECT_FLOAT_EQ(PointScale(2), 1.5f);
    EXPECT_EQ(PointColor(2), kDesigned);
    for (int k : {3, 4}) {
        EXPECT_EQ(PointColor(k), kDesigned) << k;
        EXPECT_EQ(labels[k]->text, "-") << k;
        EXPECT_FLOAT_EQ(PointScale(k), 1.0f) << k;
    }
    EXPECT_TRUE(bar->_nextLocationImage->GetSceneObject().ActiveSelf());
    // Locations count from one and the icon list from zero, so location 2 takes the second icon.
    EXPECT_EQ(bar->_nextLocationImage->sprite->GetName(), "Road") << "the icon of location 2";
}

// The upper edge of a location: 4 % 5 + 1 = 5 is the last point, so nothing comes after the
// enlarged one.
TEST_F(LocationBarTest, FourPassedFillsTheFirstFourAndTheFifthShowsFive) {
    bar->Draw(4, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(PointColor(k), kFilled) << k;
    EXPECT_EQ(PointColor(4), kDesigned);
    EXPECT_EQ(labels[4]->text, "5");
    EXPECT_FLOAT_EQ(PointScale(4), 1.5f);
}

TEST_F(LocationBarTest, ALocationWithoutItsIconInTheSettingsIsAnErrorNamingBoth) {
    // One icon serves location 1 only, so asking for location 2 runs past the end of the list.
    game::GameplaySettings::Require().locationIcons.resize(1);
    try {
        bar->Draw(4, 2);
        FAIL() << "drawn without an icon";
    } catch (const engine::Failure& failure) {
        EXPECT_STREQ(failure.what(), "GameplaySettings.locationIcons has 1 icons; location 2 needs one");
    }
}

// A next location of -1 means there is none, so no icon is looked up for it.
TEST_F(LocationBarTest, TheNextLocationIconHidesOnceTheLocationsAreUsedUp) {
    bar->Draw(15, -1);
    EXPECT_FALSE(bar->_nextLocationImage->GetSceneObject().ActiveSelf());
}

// The slot is the remainder of passed levels by levels per location, plus one: 9 passed at 5 gives
// 4 + 1 = 5, and 5 passed wraps round to 1. A count of 0 per location must not be divided by; the
// slot then just runs on, so 6 passed gives 7. With one level per location the slot stays at 1.
TEST(LocationSlot, RunsOneToTheLevelsCountThroughEachLocation) {
    struct Case {
        int passed, perLocation, slot;
    };
    for (const Case c : {Case{0, 5, 1}, Case{3, 5, 4}, Case{4, 5, 5}, Case{5, 5, 1}, Case{7, 5, 3}, Case{9, 5, 5},
                         Case{0, 0, 1}, Case{6, 0, 7}, Case{2, 1, 1}})
        EXPECT_EQ(game::NextLocationProgressBar::CurrentSlot(c.passed, c.perLocation), c.slot)
            << c.passed << " passed, " << c.perLocation << " per location";
}

class CountHolder : public engine::Component {
public:
    game::TrackableValue<int> value;
};

class HeldDots : public game::DotView {
public:
    engine::Ref<CountHolder> holder;
    // Dereferences the holder without a check, so it has to be set before the row is activated.
    game::TrackableRef<int> Trackable() override { return {*holder, holder->value}; }
};

class DotViewTest : public gametest::WorldTest {
protected:
    // Builds the row inactive and activates it last, once the dots, the view and its holder are in
    // place. Activation alone fills the dots, so a test may read them without stepping a frame.
    void Make(int count, int value) {
        holder = &SceneObject::Create("Store").AddComponent<CountHolder>();
        holder->value.SetValue(value);
        SceneObject& row = Inactive("Row");
        for (int i = 0; i < count; ++i) {
            SceneObject& dot = SceneObject::Create("Dot", &row);
            auto& component = dot.AddComponent<game::Dot>();
            component._onBody = &SceneObject::Create("On", &dot);
            component._offBody = &SceneObject::Create("Off", &dot);
            dots.push_back(&component);
        }
        view = &row.AddComponent<HeldDots>();
        view->holder = holder;
        row.SetActive(true);
    }
    std::vector<bool> Filled() const {
        std::vector<bool> out;
        for (const game::Dot* dot : dots) {
            // A dot shows exactly one of its two bodies; both or neither at once fails the test
            // here.
            EXPECT_NE(dot->_onBody->ActiveSelf(), dot->_offBody->ActiveSelf());
            out.push_back(dot->_onBody->ActiveSelf());
        }
        return out;
    }
    // A punch shows as the filled body's scale being away from one, so this has to be asked while
    // the punch is still running.
    bool Punched(int i) const { return !(dots[i]->_onBody->GetTransform().LocalScale() == Vector3::one()); }

    CountHolder* holder = nullptr;
    HeldDots* view = nullptr;
    std::vector<game::Dot*> dots;
};

TEST_F(DotViewTest, TwoOfFourFilledThenAChangeToThreeFillsTheThirdWithAPunch) {
    Make(4, 2);
    Step();
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false}));
    // Twelve frames of 1/60 s are 0.2 s.
    Step(12);  // past the dots' quiet start
    holder->value.SetValue(3);
    // The fill follows SetValue at once, with no frame between; the punch needs frames to move the
    // scale, hence the steps before it is checked.
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false}));
    Step(2);
    EXPECT_TRUE(Punched(2));
}

// The same change as above but one frame after starting, so the dot fills while its scale stays at
// one.
TEST_F(DotViewTest, ChangesRightAfterStartingDoNotPunch) {
    Make(3, 0);
    Step();
    holder->value.SetValue(1);
    Step(2);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Punched(0));
}

// Five over three dots fills the three and goes no further. Once disabled, the drop to 1 would
// leave a single dot filled if the view still listened.
TEST_F(DotViewTest, AValueBeyondTheDotsFillsThemAllAndDisabledItStopsFollowing) {
    Make(3, 5);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
    view->SetEnabled(false);
    holder->value.SetValue(1);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
}

class FixedFill : public game::FillBarBase {
public:
    float fraction = 0.0f;
    float Calculate() override { return fraction; }
};

class FillBarTest : public gametest::WorldTest {};

TEST_F(FillBarTest, AFillBarShowsItsFractionEachFrameKeptWithinZeroAndOne) {
    SceneObject& object = SceneObject::Create("Bar");
    auto& bar = object.AddComponent<FixedFill>();
    bar._image = &object.AddComponent<engine::Image>();
    // The fractions cover one inside the range and one beyond either end: 1.5 shows as 1 and -0.5
    // as 0.
    for (const float fraction : {0.25f, 1.5f, -0.5f}) {
        bar.fraction = fraction;
        Step();
        EXPECT_FLOAT_EQ(bar._image->FillAmount(), std::clamp(fraction, 0.0f, 1.0f)) << fraction;
    }
}

TEST_F(FillBarTest, ThePlayersBarShowsTheShareOfTheWayFromWhereThePlayerStartedToTheFinish) {
    SceneObject& player = SceneObject::Create("Player");
    player.AddComponent<game::Player>();
    // The start is 3 to the side of the finish, yet the expected share uses z alone: the way is 12
    // - 2 = 10 long, and the sideways part does not count.
    player.GetTransform().SetPosition({3.0f, 0.0f, 2.0f});
    SceneObject& finish = SceneObject::Create("Finish");
    finish.AddComponent<game::Finish>();
    finish.GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    SceneObject& object = SceneObject::Create("Bar");
    auto& bar = object.AddComponent<game::PlayerToFinishFillBar>();
    bar._image = &object.AddComponent<engine::Image>();
    // This frame has to run while the player is still at the start, because the bar takes the
    // start position from it; moved earlier, the player would have a shorter way.
    Step();
    EXPECT_FLOAT_EQ(bar._image->FillAmount(), 0.0f);
    // From z = 2, 4.5 is 2.5 / 10 = 0.25 of the way, 12 is the finish, and 20 would be 1.8 but is
    // held at 1.
    for (const float z : {4.5f, 12.0f, 20.0f}) {
        player.GetTransform().SetPosition({0.0f, 0.0f, z});
        Step();
        EXPECT_FLOAT_EQ(bar._image->FillAmount(), std::min(1.0f, (z - 2.0f) / 10.0f)) << z;
    }
}

}  // namespace
