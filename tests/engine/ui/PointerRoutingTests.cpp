#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::Calls;

namespace {

class PointerRoutingTest : public uitest::UiFixture {
protected:
    static SceneObject* HitAt(Vector2 point) { return UiSystem::Get().Raycast(point); }
    static std::string NameAt(Vector2 point) {
        SceneObject* hit = HitAt(point);
        return hit != nullptr ? hit->GetName() : "none";
    }
};

TEST_F(PointerRoutingTest, TheTopmostCatcherWins) {
    // Created first but sorted above: canvas order decides, not creation order.
    SceneObject& overlay = MakeCanvas("Overlay", 5);
    SceneObject& hud = MakeCanvas("Hud", 0);
    SceneObject& back = MakeImage("Back", hud, {0, 0}, {300, 300});
    MakeImage("Child", back, {10, 10}, {50, 50});
    MakeImage("Front", hud, {200, 200}, {200, 200});  // a later sibling, over Back
    MakeImage("Popup", overlay, {350, 350}, {100, 100});

    EXPECT_EQ(NameAt({100, 100}), "Back");
    EXPECT_EQ(NameAt({20, 20}), "Child");   // child over parent
    EXPECT_EQ(NameAt({250, 250}), "Front");  // later sibling over earlier
    EXPECT_EQ(NameAt({380, 380}), "Popup");  // higher sorting order over the later canvas
    EXPECT_EQ(NameAt({500, 900}), "none");

    overlay.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(NameAt({380, 380}), "Front");
    // Borders belong to the rect.
    EXPECT_EQ(NameAt({0, 0}), "Back");
    EXPECT_EQ(NameAt({300, 150}), "Back");
}

TEST_F(PointerRoutingTest, WhatCannotBeHitLetsTheElementBelowThrough) {
    struct Row {
        const char* name;
        std::function<void(SceneObject& top, SceneObject& group)> change;
    };
    const Row rows[] = {
        {"object inactive", [](SceneObject& top, SceneObject&) { top.SetActive(false); }},
        {"parent inactive", [](SceneObject&, SceneObject& group) { group.SetActive(false); }},
        {"image disabled", [](SceneObject& top, SceneObject&) { top.GetComponent<Image>()->SetEnabled(false); }},
        {"image not a raycast target", [](SceneObject& top, SceneObject&) { top.GetComponent<Image>()->raycastTarget = false; }},
        {"group does not block",
         [](SceneObject&, SceneObject& group) { group.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"group fully transparent", [](SceneObject&, SceneObject& group) { group.AddComponent<CanvasGroup>().alpha = 0.0f; }},
        {"canvas disabled", [](SceneObject& top, SceneObject&) {
             top.GetParent()->GetParent()->GetComponent<Canvas>()->SetEnabled(false);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SceneObject& lower = MakeCanvas("Lower", 0);
        MakeImage("Below", lower, {0, 0}, {200, 200});
        SceneObject& upper = MakeCanvas("Upper", 1);
        SceneObject& group = MakeRect("Group", upper, {0, 0}, {200, 200});
        SceneObject& top = MakeImage("Top", group, {50, 50}, {100, 100});
        ASSERT_EQ(NameAt({100, 100}), "Top");
        row.change(top, group);
        EXPECT_EQ(NameAt({100, 100}), "Below");
        world.DestroyImmediate(&lower);
        world.DestroyImmediate(&upper);
    }

    // Half transparent, or a group switched off, still catches: a dimmed button stays tappable.
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& group = MakeRect("Group", canvas, {0, 0}, {200, 200});
    MakeImage("Top", group, {50, 50}, {100, 100});
    auto& dim = group.AddComponent<CanvasGroup>();
    dim.alpha = 0.5f;
    EXPECT_EQ(NameAt({100, 100}), "Top");
    dim.blocksRaycasts = false;
    dim.SetEnabled(false);
    EXPECT_EQ(NameAt({100, 100}), "Top");
}

TEST_F(PointerRoutingTest, EventsGoToTheNearestHandlerAndAPlainImageOnTopShieldsWhatIsBelow) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& button = MakeTarget("Button", canvas, {0, 0}, {200, 100});
    MakeImage("Label", button, {20, 20}, {100, 40});  // no handler: the button hears it
    MakeImage("Cover", canvas, {150, 0}, {100, 100});  // no handler, over the button's right end

    Tap({50, 40});
    EXPECT_EQ(calls, (Calls{"Button:enter", "Button:down", "Button:up", "Button:click"}));
    calls.clear();
    Tap({180, 50});
    EXPECT_EQ(calls, (Calls{"Button:exit"}));
}

TEST_F(PointerRoutingTest, ClickNeedsDownAndUpOnTheSameObject) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeTarget("A", canvas, {0, 0}, {100, 100});
    MakeTarget("B", canvas, {200, 0}, {100, 100});

    // Held over frames: down in one, up and click in a later one.
    input.PointerDown({50, 50});
    Frames();
    EXPECT_EQ(calls, (Calls{"A:enter", "A:down"}));
    Frames(3);
    input.PointerUp({60, 50});
    Frames();
    EXPECT_EQ(calls, (Calls{"A:enter", "A:down", "A:up", "A:click"}));

    // Down on A, up over B: A hears its up, nobody clicks, B only sees the pointer arrive.
    calls.clear();
    input.PointerDown({50, 50});
    Frames();
    input.PointerMove({250, 50});
    Frames();
    input.PointerUp({250, 50});
    Frames();
    EXPECT_EQ(calls, (Calls{"A:down", "A:exit", "B:enter", "A:up"}));

    // Down on nothing, up over A: no up and no click for A.
    calls.clear();
    input.PointerMove({400, 50});
    input.PointerDown({400, 50});
    Frames();
    input.PointerMove({50, 50});
    input.PointerUp({50, 50});
    Frames();
    EXPECT_EQ(calls, (Calls{"B:exit", "A:enter"}));

    // Leaving and coming back before the release still clicks.
    calls.clear();
    input.PointerDown({50, 50});
    Frames();
    input.PointerMove({150, 50});
    Frames();
    input.PointerMove({50, 50});
    input.PointerUp({50, 50});
    Frames();
    EXPECT_EQ(calls, (Calls{"A:down", "A:exit", "A:enter", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, ARepressInTheFrameOfTheReleaseEndsTheOldPressFirst) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeTarget("A", canvas, {0, 0}, {100, 100});
    input.PointerDown({50, 50});
    Frames();
    input.PointerUp({50, 50});
    input.PointerDown({50, 50});
    Frames();
    input.PointerUp({50, 50});
    Frames();
    EXPECT_EQ(calls, (Calls{"A:enter", "A:down", "A:up", "A:click", "A:down", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, EnterAndExitFollowThePointerAndTheUiUnderIt) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& a = MakeTarget("A", canvas, {0, 0}, {100, 100});
    MakeTarget("B", canvas, {100, 0}, {100, 100});  // shares A's right edge, and is drawn over it there

    for (Vector2 p : {Vector2{50, 50}, Vector2{60, 50}, Vector2{100, 50}, Vector2{150, 50}, Vector2{300, 50}}) {
        input.PointerMove(p);
        Frames();
    }
    EXPECT_EQ(calls, (Calls{"A:enter", "A:exit", "B:enter", "B:exit"}));

    // A resting pointer: the element under it is switched off (and, like any switched-off component, hears
    // nothing), then comes back and hears the pointer arrive again.
    calls.clear();
    input.PointerMove({50, 50});
    Frames();
    a.SetActive(false);
    Frames();
    a.SetActive(true);
    Frames(2);
    EXPECT_EQ(calls, (Calls{"A:enter", "A:enter"}));
}

class Thrower : public Component, public IPointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("handler broke"); }
};

TEST_F(PointerRoutingTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& a = MakeImage("A", canvas, {0, 0}, {100, 100});
    a.AddComponent<Thrower>();
    a.AddComponent<uitest::Recorder>().calls = &calls;
    Tap({50, 50});
    EXPECT_EQ(calls, (Calls{"A:enter", "A:down", "A:up", "A:click"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"handler broke (in Thrower on A)"});
    log.Clear();
}

}  // namespace
