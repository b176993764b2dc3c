/*
 * Checks the markers that point the player to enemies, inside the screen or pinned to its edge. A
 * marker joins the counter's list when its enemy is set up, gets its view a little later, and is
 * then placed frame by frame from the unit's projected position. Distances to the player are
 * measured at intervals, and the nearest three keep their views shown. The screen is 1000 by 500
 * with the camera at the origin, so tests pick a screen point and PointProjectedAt gives the world
 * position for it. Most expectations hold only after enough frames have been stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Refs.h"
#include "game/hud/MarkerTestSupport.h"
#include "game/hud/UnitMarkerCounter.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::UnitMarker;

class UnitMarkerTest : public gametest::MarkerWorldTest {
protected:
    // Where the marker's view is drawn, in screen pixels. The marker must have a view already:
    // before the first frames and after its unit's death there is none.
    static Vector2 ViewPoint(const UnitMarker& marker) {
        return engine::ScreenPointOf(marker.ViewModel()->GetSceneObject());
    }
    game::UnitMarkerCounter& Counter() { return *game::Refs::GetNotNull<game::UnitMarkerCounter>(); }
    engine::CapturingSink log;
};

TEST_F(UnitMarkerTest, TheViewIsMadeUnderTheMarkerRootOneFrameAfterInstalling) {
    UnitMarker& marker = AddMarkedEnemy("enemy", PointProjectedAt({500.0f, 250.0f}));
    EXPECT_EQ(marker.ViewModel(), nullptr);
    // The marker is listed before it has a view, so code that walks the list must expect a null
    // ViewModel().
    ASSERT_EQ(Counter().AllMarkers.size(), 1u);
    Step(2);
    ASSERT_NE(marker.ViewModel(), nullptr);
    EXPECT_EQ(marker.ViewModel()->GetTransform().Parent(), &game::Refs::Get<game::MarkerRoot>()->GetTransform());
    EXPECT_TRUE(marker.IsMarkerOnScreen());
}

TEST_F(UnitMarkerTest, PointsInTheBandArePinnedToItAndInnerPointsMarkTheUnit) {
    struct Case {
        Vector2 projected;
        bool offscreen;
        Vector2 placed;
    };
    // The band is 5 % of each side: 50 pixels on the left and right, 25 at the top and bottom.
    // Each coordinate is clamped by itself to 50..950 and 25..475, so (-300, 900) becomes (50,
    // 475).
    const Case cases[] = {
        {{40.0f, 300.0f}, true, {50.0f, 300.0f}},    // 40 <= 5 % of 1000
        {{960.0f, 300.0f}, true, {950.0f, 300.0f}},  // beyond 1000 - 50
        {{500.0f, 240.0f}, false, {500.0f, 240.0f}},
        {{500.0f, 20.0f}, true, {500.0f, 25.0f}},    // 5 % of the height
        {{-300.0f, 900.0f}, true, {50.0f, 475.0f}},  // beyond a corner: pinned into it
        {{51.0f, 250.0f}, false, {51.0f, 250.0f}},   // just inside the band
    };
    std::vector<UnitMarker*> markers;
    for (const Case& c : cases) markers.push_back(&AddMarkedEnemy("enemy", PointProjectedAt(c.projected)));
    Step(2);
    // Every unit is updated, whatever its rank: the ranks only hide views.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const UnitMarker& marker = *markers[i];
        ASSERT_NE(marker.ViewModel(), nullptr);
        EXPECT_EQ(marker.ViewModel()->offscreen, cases[i].offscreen);
        EXPECT_NEAR(ViewPoint(marker).x, cases[i].placed.x, 0.01f);
        EXPECT_NEAR(ViewPoint(marker).y, cases[i].placed.y, 0.01f);
        if (!cases[i].offscreen) {
            EXPECT_EQ(marker.ViewModel()->GetTransform().LocalPosition().z, 0.0f);
        }
    }
}

TEST_F(UnitMarkerTest, TheTwoViewsFollowTheModeAndAreNeverBothShown) {
    UnitMarker& marker = AddMarkedEnemy("enemy", PointProjectedAt({500.0f, 250.0f}));
    Step(2);
    // The reference is kept across the change of mode: the same view object switches between its
    // two children and is not replaced.
    const game::MarkerViewModel& view = *marker.ViewModel();
    EXPECT_FALSE(view.offscreenView->ActiveSelf());
    EXPECT_TRUE(view.onscreenView->ActiveSelf());
    EXPECT_EQ(view.GetTransform().LocalEulerAngles(), Vector3::zero());

    enemies[0].root->GetTransform().SetPosition(PointProjectedAt({990.0f, 250.0f}));
    Step();
    EXPECT_TRUE(view.offscreen);
    EXPECT_TRUE(view.offscreenView->ActiveSelf());
    EXPECT_FALSE(view.onscreenView->ActiveSelf());
    EXPECT_FALSE(marker.IsMarkerOnScreen());
}

TEST_F(UnitMarkerTest, TheArrowTurnsByTheWorldDirectionFromXTowardZ) {
    struct Case {
        Vector3 direction;
        float angle;
    };
    UnitMarker& marker = AddMarkedEnemy("enemy", PointProjectedAt({990.0f, 250.0f}));
    Step(2);
    // The angle is that of the direction in the x-z plane, in degrees from x toward z: (0, 0, 1)
    // gives 90. The last case sits a hair below the negative x axis, where the angle comes out
    // near -180 and not +180.
    for (const Case c : {Case{{1, 0, 0}, 0.0f}, Case{{0, 0, 1}, 90.0f}, Case{{0, 0, -1}, -90.0f},
                         Case{{-1, 0, -1e-6f}, -180.0f}}) {
        SCOPED_TRACE(c.angle);
        marker.SetRotation(c.direction);
        EXPECT_NEAR(marker.RotationVector().z, c.angle, 1e-3f);
    }
    marker.SetRotation({0, 0, 1});
    EXPECT_NEAR(marker.ViewModel()->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);

    // With the flag off a new direction is ignored, and the 90 degrees set just before stay
    // instead of turning to 0.
    marker.setRotation = false;
    marker.SetRotation({1, 0, 0});
    EXPECT_NEAR(marker.RotationVector().z, 90.0f, 1e-3f);
}

TEST_F(UnitMarkerTest, OnlyTheThreeNearestShowAndANewcomerTakesTheFarthestPlaceWithinAMeasurement) {
    // Five in front of the camera, 4 to 12 metres from the player.
    std::vector<UnitMarker*> markers;
    for (int i = 0; i < 5; ++i)
        markers.push_back(&AddMarkedEnemy("enemy", {0.0f, 0.0f, 4.0f + 2.0f * static_cast<float>(i)}));
    Step(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(*markers[i]), i < 3) << i;

    // The farthest walks in closer than the third.
    enemies[4].root->GetTransform().SetPosition({0.0f, 0.0f, 7.0f});
    Step(13);  // past one 0.2 s measurement
    EXPECT_TRUE(Shown(*markers[4]));
    EXPECT_FALSE(Shown(*markers[2]));
    EXPECT_TRUE(Shown(*markers[0]));
    EXPECT_TRUE(Shown(*markers[1]));
    EXPECT_FALSE(Shown(*markers[3]));
}

TEST_F(UnitMarkerTest, DistancesAreMeasuredAtOnceThenEveryFifthOfASecond) {
    UnitMarker& marker = AddMarkedEnemy("enemy", {0.0f, 0.0f, 10.0f});
    Step(2);
    EXPECT_NEAR(marker.DistanceToPlayer, 10.0f, 1e-4f);
    enemies[0].root->GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
    // Six frames are 0.1 s, inside the interval, so the old distance still stands. The seven after
    // them bring the total to 13 frames, about 0.217 s, past the next measurement.
    Step(6);
    EXPECT_NEAR(marker.DistanceToPlayer, 10.0f, 1e-4f);
    Step(7);
    EXPECT_NEAR(marker.DistanceToPlayer, 6.0f, 1e-4f);
}

TEST_F(UnitMarkerTest, TheSortIsAscendingByDistanceInPlace) {
    std::vector<UnitMarker*> markers;
    for (float d : {5.0f, 1.0f, 3.0f, 3.0f, 0.5f}) {
        UnitMarker& marker = AddMarkedEnemy("enemy", {0.0f, 0.0f, 10.0f});
        // The distance is written by hand, and no frame runs before the sort, so no measurement
        // replaces it. The list includes a pair of equal values.
        marker.DistanceToPlayer = d;
        markers.push_back(&marker);
    }
    game::UnitMarkerCounter& counter = Counter();
    // Taken after the last marker was added, because a growing vector may move its storage. The
    // same address after the sort shows that the counter's own list was reordered and no copy was
    // returned.
    const UnitMarker* const* storage = counter.AllMarkers.data();
    const std::vector<UnitMarker*>& sorted = counter.GetSortedMarkers();
    EXPECT_EQ(sorted.data(), storage);
    const std::vector<float> expected{0.5f, 1.0f, 3.0f, 3.0f, 5.0f};
    std::vector<float> got;
    for (const UnitMarker* m : sorted) got.push_back(m->DistanceToPlayer);
    EXPECT_EQ(got, expected);
}

TEST_F(UnitMarkerTest, ADeadUnitsMarkerVanishesAtOnceAndForGood) {
    UnitMarker& marker = AddMarkedEnemy("enemy", PointProjectedAt({500.0f, 250.0f}));
    Step(2);
    // The reference is taken before the blow because ViewModel() turns null within the same call.
    // It lets the test see later that the view object itself was destroyed.
    const engine::Ref<engine::SceneObject> view(&marker.ViewModel()->GetSceneObject());
    enemies[0].damageable->ApplyDamage(*player.unit, 100);
    EXPECT_EQ(marker.ViewModel(), nullptr);
    EXPECT_FALSE(marker.IsActive());
    // A quarter of a second, longer than one distance measurement, so a later update had its
    // chance to bring the marker back.
    Step(15);
    EXPECT_FALSE(view);
    EXPECT_FALSE(marker.IsMarkerOnScreen());
    // Still listed while its unit's object is enabled, gone from the list once it is not.
    EXPECT_EQ(std::count(Counter().AllMarkers.begin(), Counter().AllMarkers.end(), &marker), 1);
    enemies[0].root->SetActive(false);
    EXPECT_TRUE(Counter().AllMarkers.empty());
}

TEST_F(UnitMarkerTest, ALiveUnitsMarkerHidesWhileItsObjectIsDisabledAndShowsAgainAfter) {
    UnitMarker& marker = AddMarkedEnemy("enemy", PointProjectedAt({500.0f, 250.0f}));
    Step(2);
    ASSERT_TRUE(Shown(marker));
    enemies[0].root->SetActive(false);
    // The view follows the unit's object at the next frame, hence a step after each switch. Unlike
    // a death, this leaves the view in place to be shown again.
    Step();
    EXPECT_FALSE(Shown(marker));
    enemies[0].root->SetActive(true);
    Step();
    EXPECT_TRUE(Shown(marker));
}

TEST_F(UnitMarkerTest, AUnitBehindTheCameraIsPointedAtFromTheEdgeOnItsSide) {
    struct Case {
        Vector3 position;
        Vector2 placed;
    };
    // The camera at the origin looks down world z; behind it is negative z.
    const Case cases[] = {
        {{5.0f, 0.0f, -10.0f}, {950.0f, 250.0f}},
        {{-5.0f, 0.0f, -10.0f}, {50.0f, 250.0f}},
        {{0.0f, 3.0f, -10.0f}, {500.0f, 475.0f}},
        {{0.0f, 0.0f, -10.0f}, {500.0f, 25.0f}},  // straight behind: at the bottom
    };
    std::vector<UnitMarker*> markers;
    for (const Case& c : cases) markers.push_back(&AddMarkedEnemy("enemy", c.position));
    Step(2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(markers[i]->ViewModel()->offscreen);
        EXPECT_NEAR(ViewPoint(*markers[i]).x, cases[i].placed.x, 0.01f);
        EXPECT_NEAR(ViewPoint(*markers[i]).y, cases[i].placed.y, 0.01f);
    }
}

TEST_F(UnitMarkerTest, HasMarkerOnScreenTellsWhetherAnyViewMarksItsUnit) {
    UnitMarker& outside = AddMarkedEnemy("outside", PointProjectedAt({990.0f, 250.0f}));
    UnitMarker& inside = AddMarkedEnemy("inside", PointProjectedAt({500.0f, 250.0f}));
    Step(2);
    EXPECT_FALSE(game::UpdateUnitMarkers::HasMarkerOnScreen({&outside}));
    // One marker inside the screen is enough, even when it is not first in the list; an empty list
    // gives false.
    EXPECT_TRUE(game::UpdateUnitMarkers::HasMarkerOnScreen({&outside, &inside}));
    EXPECT_FALSE(game::UpdateUnitMarkers::HasMarkerOnScreen({}));
}

TEST_F(UnitMarkerTest, AMarkerTemplateWithoutAViewModelIsNamedInTheError) {
    engine::SceneObject& bare = engine::SceneObject::Create("Bare View");
    gametest::CodeTemplate bareTemplate(bare);
    UnitMarker& marker = AddMarkedEnemy("enemy", {0.0f, 0.0f, 10.0f});
    // The template can still be swapped here because the view is not made until the frames below
    // run.
    marker.markerPrefab = bareTemplate.ref;
    Step(2);
    const std::vector<std::string> errors = log.Errors();
    // Looks for the telling part inside each message, so other text around it or other errors
    // beside it do not matter.
    const bool logged = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("\"Bare View\" has no MarkerViewModel") != std::string::npos;
    });
    EXPECT_TRUE(logged);
    EXPECT_EQ(marker.ViewModel(), nullptr);
}

}  // namespace
