#include <gtest/gtest.h>

#include "engine/input/Joystick.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class JoystickAreaTest : public uitest::UiFixture {
protected:
    // Presses at `from`, drags 50 px right in the next frame, and tells whether the stick took the press.
    bool PressTakes(Vector2 from) {
        input.PointerDown(from);
        Frames();
        input.PointerMove(from + Vector2{50, 0});
        Frames();
        const bool took = stick->IsDragging() && stick->Direction().x > 0.0f;
        input.PointerUp(from);
        Frames();
        return took;
    }

    Joystick* stick = nullptr;
};

TEST_F(JoystickAreaTest, ARectTransformMakesItsScreenRectThePressArea) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // The lower half of the screen, stretched to its width with 20 px margins.
    SceneObject& area = SceneObject::Create("JoystickArea", &canvas);
    auto& rect = area.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0.5f};
    rect.sizeDelta = {-40, -40};
    stick = &area.AddComponent<Joystick>();  // areaMin / areaMax left at "anywhere": the rect wins

    EXPECT_TRUE(PressTakes({270, 240}));
    EXPECT_TRUE(PressTakes({20, 20}));    // on the corner
    EXPECT_FALSE(PressTakes({10, 240}));  // in the margin
    EXPECT_FALSE(PressTakes({270, 700}));  // upper half

    // The area follows the screen: a taller screen moves its top edge up.
    input.SetScreenSize(540, 1600);
    EXPECT_TRUE(PressTakes({270, 700}));

    // Without the rect the designer's area counts again.
    world.DestroyImmediate(&rect);
    stick->areaMin = {0, 1000};
    stick->areaMax = {540, 1600};
    EXPECT_FALSE(PressTakes({270, 700}));
    EXPECT_TRUE(PressTakes({270, 1200}));
}

TEST_F(JoystickAreaTest, APressOnAnElementThatCatchesThePointerIsNotADrag) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& area = MakeRect("JoystickArea", canvas, {0, 0}, {540, 960});
    stick = &area.AddComponent<Joystick>();
    SceneObject& button = MakeImage("Button", canvas, {200, 400}, {140, 80});

    EXPECT_FALSE(PressTakes({270, 440})) << "the button's";
    EXPECT_TRUE(PressTakes({100, 100})) << "beside it";
    button.GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(PressTakes({270, 440})) << "an image that lets the pointer through";
}

}  // namespace
