#pragma once
// A world with an Input and helpers to build screen UI: canvases, rects pinned at pixel positions, images, and a
// handler that records the pointer events it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using Calls = std::vector<std::string>;

// Appends "<object>:<event>" to a shared list, so that tests see the order across objects.
class Recorder : public engine::Component, public engine::IPointerHandler {
public:
    Calls* calls = nullptr;

    void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const engine::PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { Note("exit"); }

private:
    void Note(const char* what) {
        if (calls != nullptr) calls->push_back(GetName() + ":" + what);
    }
};

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Down and up within one frame.
    void Tap(engine::Vector2 point) {
        input.PointerDown(point);
        input.PointerUp(point);
        Frames();
    }
    // A failure inside a handler is logged and the frame goes on; a test must not miss one.
    void TearDown() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }

    static engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    // Pinned at the parent's bottom-left corner: `min` is its offset from there, in pixels.
    static engine::SceneObject& MakeRect(const std::string& name, engine::SceneObject& parent, engine::Vector2 min,
                                         engine::Vector2 size) {
        engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vector2::zero();
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return o;
    }
    static engine::SceneObject& MakeImage(const std::string& name, engine::SceneObject& parent, engine::Vector2 min,
                                          engine::Vector2 size) {
        engine::SceneObject& o = MakeRect(name, parent, min, size);
        o.AddComponent<engine::Image>();
        return o;
    }
    // An image that records its events into `calls`.
    engine::SceneObject& MakeTarget(const std::string& name, engine::SceneObject& parent, engine::Vector2 min,
                                    engine::Vector2 size) {
        engine::SceneObject& o = MakeImage(name, parent, min, size);
        o.AddComponent<Recorder>().calls = &calls;
        return o;
    }

    engine::CapturingSink log;  // before the world: it also hears the world's teardown
    engine::World world;
    engine::Input input{world};
    Calls calls;
};

}  // namespace uitest
