/*
 * Builds two canvases of sixty buttons each, leads a pointer across them through Input and steps
 * the world once per frame. One frame lambda serves both a warm-up and a counted stretch, so that
 * containers which grow on first use have grown before counting starts. The handlers tally what
 * reaches them, and their totals show that the pointer really was being routed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/AllocationCounter.h"

namespace {

// Clicks are tallied apart from the other events, so the test can tell a completed press and
// release from mere hovering.
class CountingHandler final : public engine::Component, public engine::IPointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent&) override { ++events; }
    void OnPointerUp(const engine::PointerEvent&) override { ++events; }
    void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
    void OnPointerEnter(const engine::PointerEvent&) override { ++events; }
    void OnPointerExit(const engine::PointerEvent&) override { ++events; }
    int events = 0;
    int clicks = 0;
};

// Routing the pointer over a screen of buttons in two canvases, with hovering, presses, clicks and groups on the
// way, frame after frame: no heap.
TEST(UiAllocation, RoutingThePointerOverManyElementsAllocatesNothing) {
    engine::World world;
    engine::Input input(world);
    std::vector<CountingHandler*> handlers;
    for (int c = 0; c < 2; ++c) {
        engine::SceneObject& canvas = engine::SceneObject::Create("Canvas" + std::to_string(c));
        // The first canvas gets order 1 and the second order 0, so sorting order runs against
        // creation order.
        canvas.AddComponent<engine::Canvas>().sortingOrder = 1 - c;
        canvas.AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < 60; ++i) {
            engine::SceneObject& button = engine::SceneObject::Create("Button", &canvas);
            auto& rect = button.AddComponent<engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vector2::zero();
            // Six columns 90 apart and ten rows 96 apart. The second canvas is shifted by 40, one
            // button height, so its rows start where those of the first end: its button 7 sits at
            // (90, 136).
            rect.anchoredPosition = {static_cast<float>((i % 6) * 90), static_cast<float>((i / 6) * 96 + c * 40)};
            rect.sizeDelta = {80, 40};
            button.AddComponent<engine::Image>();
            handlers.push_back(&button.AddComponent<CountingHandler>());
            engine::SceneObject& label = engine::SceneObject::Create("Label", &button);
            label.AddComponent<engine::RectTransform>().sizeDelta = {60, 20};
            // Every other label takes raycasts, so a hit can land on a child that has no handler
            // of its own.
            label.AddComponent<engine::Image>().raycastTarget = i % 2 == 0;
        }
    }
    auto frame = [&](int i) {
        // A press every five frames, somewhere else each time, held while the pointer creeps a few pixels.
        const int cycle = i / 5;
        // Cycle 15 gives (15, 795), as 555 wraps at 540.
        const engine::Vector2 p{static_cast<float>((cycle * 37) % 540), static_cast<float>((cycle * 53) % 960)};
        if (i % 5 == 0) input.PointerDown(p);
        input.PointerMove(p + engine::Vector2{static_cast<float>(i % 5), 0});
        if (i % 5 == 2) input.PointerUp(p);
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame(i);
    std::size_t allocations = 0;
    {
        support::AllocationScope scope;
        for (int i = 120; i < 720; ++i) frame(i);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    int events = 0, clicks = 0;
    for (const CountingHandler* h : handlers) {
        events += h->events;
        clicks += h->clicks;
    }
    EXPECT_GT(events, 0);  // the pointer did reach the buttons
    EXPECT_GT(clicks, 0);
}

}  // namespace
