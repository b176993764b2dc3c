/*
 * Checks how a RectTransform's settings become a rectangle in screen pixels, with y growing
 * upwards from the bottom-left corner. The first test hands RectIn a parent rect directly; the
 * later ones build canvases and nested elements with the fixture's helpers and read ScreenRect,
 * which works through the parents up to the canvas or the screen. On top of that come the safe
 * area, which narrows what a canvas gives its children, and the transforms' scale and position,
 * which act about the pivot. Raycasts and taps are checked against the same rectangles, since an
 * element must be hit where it is drawn.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class RectLayoutTest : public uitest::UiFixture {
protected:
    // Compares edge by edge, to a thousandth of a pixel, because the layout is float arithmetic.
    // The checks do not stop the test, so one failing row reports each edge that is off and the
    // rows after it still run.
    static void ExpectRect(const Rect& actual, Rect expected) {
        EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
        EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
        EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
        EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
    }
};

// The anchors span a box inside the parent, and sizeDelta is added to that box's size; with equal
// anchors the box is empty and sizeDelta is the size itself. The pivot, taken as a fraction of the
// box, plus anchoredPosition gives the point where the element's own pivot lands.
TEST_F(RectLayoutTest, AnchorsPivotPositionAndSizeGiveTheRectInsideTheParent) {
    struct Row {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // Parent (100, 200) to (500, 1000): 400 x 800.
    const Rect parent{{100.0f, 200.0f}, {500.0f, 1000.0f}};
    // The last row traced: the anchors span x 200..400 at y 600, a box of 200 x 0, and sizeDelta
    // makes the size 200 x 100. Pivot (0, 1) picks the box's point (200, 600), moved by 5 to (205,
    // 600). That is the element's top-left corner, so the rect is (205, 500) to (405, 600).
    const Row rows[] = {
        {"centred defaults", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {{250, 550}, {350, 650}}},
        {"pinned bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {{110, 220}, {160, 280}}},
        {"pinned top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {{440, 920}, {490, 980}}},
        {"pivot off the pinned point", {1, 0}, {1, 0}, {0, 1}, {0, 0}, {50, 60}, {{500, 140}, {550, 200}}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{110, 220}, {490, 980}}},
        {"stretched and moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -10}, {0, 0}, {{130, 190}, {530, 990}}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {{100, 210}, {500, 290}}},
        {"middle half, pivot top-left", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {5, 0}, {0, 100},
         {{205, 500}, {405, 600}}},
    };
    SceneObject& o = SceneObject::Create("Element");
    // The object needs no canvas or parent, as RectIn takes the parent rect as an argument. One
    // component serves all rows, so each row has to set all five fields or it would inherit the
    // previous row's.
    auto& rect = o.AddComponent<RectTransform>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rect.anchorMin = row.anchorMin;
        rect.anchorMax = row.anchorMax;
        rect.pivot = row.pivot;
        rect.anchoredPosition = row.anchoredPosition;
        rect.sizeDelta = row.sizeDelta;
        ExpectRect(rect.RectIn(parent), row.expected);
    }
}

TEST_F(RectLayoutTest, ScreenRectNestsThroughParentsFromTheCanvasAsTheScreen) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // The canvas's own rect does not move it: a root canvas is the screen.
    auto& ignored = canvas.AddComponent<RectTransform>();
    // Far enough off that the children would visibly shift if this offset were counted.
    ignored.anchoredPosition = {1000, 1000};
    SceneObject& panel = MakeRect("Panel", canvas, {40, 100}, {200, 300});
    // No RectTransform: fills the panel.
    SceneObject& group = SceneObject::Create("Group", &panel);
    SceneObject& button = MakeRect("Button", group, {10, 20}, {50, 30});
    // Offsets add up through the group: 40 + 10 = 50 and 100 + 20 = 120, then the button's own 50
    // x 30.
    ExpectRect(button.GetComponent<RectTransform>()->ScreenRect(), {{50, 120}, {100, 150}});

    // Stretched across the screen with 40 px margins, the panel follows the screen's width; the button, pinned
    // to the panel's corner, stays.
    auto& panelRect = *panel.GetComponent<RectTransform>();
    panelRect.anchorMax = {1, 0};
    // Across, sizeDelta is now relative to the screen's width: 540 - 80 = 460 at first and 1080 -
    // 80 = 1000 after the resize, from a left edge that stays at 40. Down, the anchors are still
    // equal, so 300 remains the height.
    panelRect.sizeDelta = {-80, 300};
    // No layout call follows the resize: ScreenRect has to answer for the screen as it is when
    // asked.
    input.SetScreenSize(1080, 1920);
    ExpectRect(panelRect.ScreenRect(), {{40, 100}, {1040, 400}});
    ExpectRect(button.GetComponent<RectTransform>()->ScreenRect(), {{50, 120}, {100, 150}});

    // Outside any canvas the screen is the parent too.
    SceneObject& holder = SceneObject::Create("Holder");
    SceneObject& loose = MakeRect("Loose", holder, {5, 5}, {10, 10});
    ExpectRect(loose.GetComponent<RectTransform>()->ScreenRect(), {{5, 5}, {15, 15}});
}

TEST_F(RectLayoutTest, ACanvasThatFitsTheSafeAreaKeepsItsChildrenClearOfTheNotchButNotItsBackgrounds) {
    // A HUD: a label pinned 20 px below the top, and a window whose dim covers its canvas and whose button is
    // pinned to the top of what its own canvas gives it.
    SceneObject& hud = MakeCanvas("Hud");
    hud.GetComponent<Canvas>()->fitSafeArea = true;
    SceneObject& label = MakeRect("Label", hud, {0, 0}, {200, 40});
    auto& labelRect = *label.GetComponent<RectTransform>();
    // Anchors and pivot at the top centre: the label's top edge hangs 20 px below the top of the
    // area its canvas gives it, whatever that area is.
    labelRect.anchorMin = labelRect.anchorMax = labelRect.pivot = {0.5f, 1.0f};
    labelRect.anchoredPosition = {0, -20};
    SceneObject& cover = MakeCanvas("Cover");
    SceneObject& window = MakeImage("Window", cover, {0, 0}, {0, 0});
    auto& windowRect = *window.GetComponent<RectTransform>();
    windowRect.anchorMax = {1, 1};
    // The canvas sits on the window itself, so the safe area narrows only what the window's
    // children are laid out in. The window's own rect comes from Cover, which does not fit the
    // safe area, and so still fills the screen.
    window.AddComponent<Canvas>().fitSafeArea = true;
    SceneObject& button = MakeImage("Button", window, {0, 0}, {100, 50});
    auto& buttonRect = *button.GetComponent<RectTransform>();
    buttonRect.anchorMin = buttonRect.anchorMax = buttonRect.pivot = {0.0f, 1.0f};

    struct Row {
        const char* name;
        std::optional<Rect> safeArea;
        Rect label, button;
    };
    // With the top cut at 900 the label spans 900 - 20 - 40 = 840 to 880. With 44 px cut from the
    // left the safe width is 496 and its centre 44 + 248 = 292, so the 200 px wide label spans 192
    // to 392.
    const Row rows[] = {
        {"no safe area", std::nullopt, {{170, 900}, {370, 940}}, {{0, 910}, {100, 960}}},
        {"the top 60 px cut off", Rect{{0, 0}, {540, 900}}, {{170, 840}, {370, 880}}, {{0, 850}, {100, 900}}},
        {"a landscape notch on the left", Rect{{44, 0}, {540, 960}}, {{192, 900}, {392, 940}}, {{44, 910}, {144, 960}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The safe area is shared Screen state, so a row without one must reset it rather than
        // leave the previous value standing.
        if (row.safeArea) Screen::SetSafeArea(*row.safeArea);
        else Screen::ResetSafeArea();
        ExpectRect(labelRect.ScreenRect(), row.label);
        ExpectRect(buttonRect.ScreenRect(), row.button);
        // The dim covers the whole screen whatever the notch.
        ExpectRect(windowRect.ScreenRect(), Screen::FullRect());
        // Taps find the button where it is drawn.
        EXPECT_EQ(UiSystem::Get().Raycast(row.button.center()), &button);
    }

    // Switched off, the canvas lays out on its whole rect again.
    Screen::SetSafeArea({{0, 0}, {540, 900}});
    // The safe area is still cut at 900, so the button's return to 960 can only come from the
    // disabled canvas.
    window.GetComponent<Canvas>()->SetEnabled(false);
    ExpectRect(buttonRect.ScreenRect(), {{0, 910}, {100, 960}});
}

// SafeArea is the set area cut to the current screen. The area as it was set has to survive a
// shrink, or the notch would be wrong once the screen grows back.
TEST_F(RectLayoutTest, ScreenIsAPortraitPhoneUntilToldAndTheSafeAreaStaysOnIt) {
    ExpectRect(Screen::FullRect(), {{0, 0}, {540, 960}});
    ExpectRect(Screen::SafeArea(), Screen::FullRect());

    // A notch: the top 60 pixels are not safe.
    Screen::SetSafeArea({{0, 0}, {540, 900}});
    ExpectRect(Screen::SafeArea(), {{0, 0}, {540, 900}});
    // The screen shrinks: the safe area is cut to it.
    input.SetScreenSize(400, 800);
    ExpectRect(Screen::SafeArea(), {{0, 0}, {400, 800}});
    // Back to 900 high and 540 wide: the cut to 400 x 800 was not stored.
    input.SetScreenSize(540, 960);
    ExpectRect(Screen::SafeArea(), {{0, 0}, {540, 900}});
    Screen::ResetSafeArea();
    ExpectRect(Screen::SafeArea(), Screen::FullRect());

    // One rect without width, one wholly to the right of the 540 px screen, and one whose max lies
    // below its min.
    for (Rect bad : {Rect{{0, 0}, {0, 900}}, Rect{{600, 0}, {700, 900}}, Rect{{10, 10}, {5, 20}}}) {
        // Caught by hand rather than with EXPECT_THROW, because the exception's parameter name is
        // checked too.
        try {
            Screen::SetSafeArea(bad);
            ADD_FAILURE() << "accepted a safe area with no part on the screen";
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "safeArea");
        }
    }
    // A rejected call must leave the safe area as it was, here reset to the full screen.
    ExpectRect(Screen::SafeArea(), Screen::FullRect());
}

}  // namespace

// A panel pinned with its pivot at (100, 200), 100 x 50, holding a 20 x 20 child 10 px in from its bottom-left
// corner: the panel's transform moves and scales both about the panel's pivot, and the child's own scale
// composes inside that.
TEST_F(RectLayoutTest, TransformsScaleAboutThePivotAndMoveByPixelsForTheWholeSubtree) {
    // panelPoint is where the panel's pivot ends up on the screen: scaling leaves it alone, and
    // only the position moves it.
    struct Row {
        const char* name;
        Vector2 pivot;
        Vector3 scale, position, childScale;
        Rect panel, child;
        Vector2 panelPoint;
    };
    // Unscaled has to be written out as ones. The empty braces used for position mean zero, which
    // as a scale would shrink the element to a point.
    const Vector3 one{1, 1, 1};
    // The squeezed row traced in x: the panel spans 50..150 about its pivot at 100, half scale
    // makes that 75..125, and the move by 10 gives 85..135. The child at 60..80 lies 40 to 20 left
    // of the pivot, so it becomes 80..90 and then 90..100. Mirroring swaps left and right, yet the
    // resulting rect must still have min below max. The z of a position has no effect.
    const Row rows[] = {
        {"identity", {0.5f, 0.5f}, one, {}, one, {{50, 175}, {150, 225}}, {{60, 185}, {80, 205}}, {100, 200}},
        {"doubled about the centre", {0.5f, 0.5f}, {2, 2, 1}, {}, one, {{0, 150}, {200, 250}},
         {{20, 170}, {60, 210}}, {100, 200}},
        {"doubled about the corner", {0, 0}, {2, 2, 1}, {}, one, {{100, 200}, {300, 300}}, {{120, 220}, {160, 260}},
         {100, 200}},
        {"moved in pixels", {0.5f, 0.5f}, one, {30, -20, 5}, one, {{80, 155}, {180, 205}}, {{90, 165}, {110, 185}},
         {130, 180}},
        {"squeezed and moved", {0.5f, 0.5f}, {0.5f, 1, 1}, {10, 0, 0}, one, {{85, 175}, {135, 225}},
         {{90, 185}, {100, 205}}, {110, 200}},
        {"mirrored", {0.5f, 0.5f}, {-1, 1, 1}, {}, one, {{50, 175}, {150, 225}}, {{120, 185}, {140, 205}},
         {100, 200}},
        {"scaled to nothing", {0.5f, 0.5f}, {0, 0, 0}, {}, one, {{100, 200}, {100, 200}}, {{100, 200}, {100, 200}},
         {100, 200}},
        {"the child's scale inside the panel's", {0.5f, 0.5f}, {2, 2, 1}, {}, {0.5f, 0.5f, 1},
         {{0, 150}, {200, 250}}, {{20, 170}, {40, 190}}, {100, 200}},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeRect("Panel", canvas, {100, 200}, {100, 50});
    SceneObject& child = MakeRect("Child", panel, {10, 10}, {20, 20});
    auto& panelRect = *panel.GetComponent<RectTransform>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // anchoredPosition stays at (100, 200) and fixes the pivot, not a corner, so changing the
        // pivot shifts the rect: a centred pivot gives (50, 175) to (150, 225), a corner pivot
        // (100, 200) to (200, 250).
        panelRect.pivot = row.pivot;
        panel.GetTransform().SetLocalScale(row.scale);
        panel.GetTransform().SetLocalPosition(row.position);
        child.GetTransform().SetLocalScale(row.childScale);
        ExpectRect(panelRect.ScreenRect(), row.panel);
        ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), row.child);
        EXPECT_NEAR(ScreenPointOf(panel).x, row.panelPoint.x, 1e-3f);
        EXPECT_NEAR(ScreenPointOf(panel).y, row.panelPoint.y, 1e-3f);
    }
}

TEST_F(RectLayoutTest, OutsideACanvasAndOnARootCanvasTransformsDoNotMoveTheLayout) {
    // A canvas's own transform and an object in the world above a loose rect stay out of the layout.
    SceneObject& canvas = MakeCanvas("Canvas");
    // Large values on purpose: if the canvas's transform counted, the pinned rect below would land
    // far from (10, 20).
    canvas.GetTransform().SetLocalPosition({300, 400, 0});
    canvas.GetTransform().SetLocalScale({3, 3, 3});
    SceneObject& pinned = MakeRect("Pinned", canvas, {10, 20}, {30, 40});
    ExpectRect(pinned.GetComponent<RectTransform>()->ScreenRect(), {{10, 20}, {40, 60}});

    SceneObject& unit = SceneObject::Create("Unit");
    unit.GetTransform().SetLocalPosition({12, 0, 7});
    unit.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& loose = MakeRect("Loose", unit, {5, 5}, {10, 10});
    // Outside a canvas even the element's own scale is left out, not only that of the objects
    // above it.
    loose.GetTransform().SetLocalScale({4, 4, 4});
    ExpectRect(loose.GetComponent<RectTransform>()->ScreenRect(), {{5, 5}, {15, 15}});
}

// PlaceAtScreenPoint has to undo the parent's scale, which differs by axis here. Before any
// placement, and with its local position at zero in x and y, the icon's pivot shows at 100 + 2 *
// 20 = 140 and 100 + 0.5 * 30 = 115.
TEST_F(RectLayoutTest, AnElementPlacedAtAScreenPointHasItsPivotThereWhateverScalesItAndItsParent) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeRect("Panel", canvas, {100, 100}, {200, 200});
    panel.GetTransform().SetLocalScale({2, 0.5f, 1});
    SceneObject& icon = MakeRect("Icon", panel, {20, 30}, {40, 40});
    icon.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    icon.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    icon.GetTransform().SetLocalPosition({0, 0, 9});

    // The icon starts each pass where the last one left it, so the call must set the place, not
    // add to it. The last target lies outside the 540 x 960 screen and must not be clamped.
    for (const Vector2 target : {Vector2{270, 480}, Vector2{0, 0}, Vector2{-50, 1200}}) {
        PlaceAtScreenPoint(icon, target);
        EXPECT_NEAR(ScreenPointOf(icon).x, target.x, 1e-3f);
        EXPECT_NEAR(ScreenPointOf(icon).y, target.y, 1e-3f);
        // The icon's pivot is its centre, so the middle of the scaled rect must fall on the target
        // as well.
        EXPECT_NEAR(icon.GetComponent<RectTransform>()->ScreenRect().center().x, target.x, 1e-3f);
        EXPECT_EQ(icon.GetTransform().LocalPosition().z, 9.0f);  // depth is not the layout's
    }
    // A parent scaled to nothing leaves no point to aim for: the icon stays where it was.
    const Vector3 before = icon.GetTransform().LocalPosition();
    // Placing divides out the parent's scale, which zero does not allow; the position is compared
    // exactly to show that nothing was written.
    panel.GetTransform().SetLocalScale({0, 0, 0});
    PlaceAtScreenPoint(icon, {10, 10});
    EXPECT_EQ(icon.GetTransform().LocalPosition(), before);
}

TEST_F(RectLayoutTest, PointerHitsAScaledAndMovedElementWhereItIsDrawn) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& button = MakeTarget("Button", canvas, {100, 100}, {100, 100});
    button.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // (50, 50) to (150, 150)
    button.GetTransform().SetLocalScale({2, 2, 1});               // (0, 0) to (200, 200)
    // This point lies outside the unscaled rect, which ends at 150, so only a raycast that counts
    // the scale finds the button.
    EXPECT_EQ(UiSystem::Get().Raycast({190, 190}), &button);
    button.GetTransform().SetLocalPosition({300, 0, 0});  // (300, 0) to (500, 200)
    EXPECT_EQ(UiSystem::Get().Raycast({190, 190}), nullptr);
    // Near the corner of the moved rect: with the move but without the scale the button would span
    // only (350, 50) to (450, 150) and be missed.
    EXPECT_EQ(UiSystem::Get().Raycast({490, 10}), &button);
    // The list below holds only this tap's events, so the direct raycasts above must not have
    // raised any. It also shows that events use the same scaled and moved rect.
    Tap({490, 10});
    EXPECT_EQ(calls, (uitest::Calls{"Button:enter", "Button:down", "Button:up", "Button:click"}));
}
