// The HUD placement helpers: clear of a notch, and into the HUD canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/FrameTestSupport.h"
#include "game/hud/CanvasChild.h"
#include "game/hud/SafeZoneOffsetY.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Checks two components that place their object when it starts: one raises it by the configured
// offset on a screen with a cut-out, the other moves it under a canvas. A test builds the objects,
// steps a frame so the components run, then reads back the position or the parent. The safe area
// is set through static calls and not through the world, so the test that changes it also resets
// it.
class PlacementTest : public gametest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddCoreSettings().safeZoneOffset = 40;
    }
    engine::CapturingSink log;
};

TEST_F(PlacementTest, SafeZoneOffsetYMovesUpOnlyOnAScreenWithACutOut) {
    struct Case {
        const char* name;
        bool notch;
        float moved;
    };
    for (const Case c : {Case{"whole screen", false, 0.0f}, Case{"notch", true, 40.0f}}) {
        SCOPED_TRACE(c.name);
        // Set in both cases and before the objects are activated, so that neither case depends on
        // the area an earlier one left behind.
        if (c.notch)
            engine::Screen::SetSafeArea({{0.0f, 0.0f}, {540.0f, 900.0f}});
        else
            engine::Screen::ResetSafeArea();

        SceneObject& rectObject = Inactive("Money");
        auto& rect = rectObject.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = {10.0f, -30.0f};
        rectObject.AddComponent<game::SafeZoneOffsetY>();
        SceneObject& worldObject = Inactive("Marker");
        worldObject.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        worldObject.AddComponent<game::SafeZoneOffsetY>();
        rectObject.SetActive(true);
        worldObject.SetActive(true);
        Step();

        // A rect lays out from its anchored position; anything else moves in the world.
        EXPECT_EQ(rect.anchoredPosition.x, 10.0f);
        EXPECT_EQ(rect.anchoredPosition.y, -30.0f + c.moved);
        EXPECT_EQ(worldObject.GetTransform().Position(), Vector3(1.0f, 2.0f + c.moved, 3.0f));
        // Ten more frames show that the shift happens once: with the notch the rect goes from -30
        // to 10 and stays there, where a shift per frame would add 40 each time.
        Step(10);
        EXPECT_EQ(rect.anchoredPosition.y, -30.0f + c.moved);
    }
    // The last case leaves the cut-out area in place, and it would carry over into later tests.
    engine::Screen::ResetSafeArea();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(PlacementTest, CanvasChildMovesItsObjectIntoTheFirstCanvas) {
    SceneObject& hud = SceneObject::Create("HUD");
    hud.AddComponent<engine::Canvas>();
    // Created second, so a search that took the last canvas would give the wrong parent.
    SceneObject::Create("Other HUD").AddComponent<engine::Canvas>();
    SceneObject& holder = SceneObject::Create("Enemy");
    SceneObject& bar = SceneObject::Create("Health Bar", &holder);
    bar.AddComponent<game::CanvasChild>();
    Step();
    EXPECT_EQ(bar.GetParent(), &hud);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The whole message is compared, including the ending that names the component and the object.
TEST_F(PlacementTest, CanvasChildWithoutACanvasSaysSo) {
    SceneObject::Create("Health Bar").AddComponent<game::CanvasChild>();
    Step();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"CanvasChild on \"Health Bar\" found no canvas in the scene. "
                                                     "(in CanvasChild on Health Bar)"});
}

}  // namespace
