// World-space canvases and transformed UI drawn by the renderer in a real GL context: a health bar and a damage
// number over a box in the scene, and a HUD label punched in scale, checked pixel by pixel and kept as a
// screenshot (world-canvas.png in the test's temporary folder) to look at.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/GameWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawListBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "render/window/Pixels.h"

using namespace engine;
using rendertest::Near;
using rendertest::PixelAt;

namespace {

constexpr Color kBar{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kBadge{0.1f, 0.3f, 0.9f, 1.0f};

class WorldCanvasWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = new app::GameWindow(270, 480, false); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    WorldCanvasWindowTest() {
        const app::ScreenMapping m = window->Mapping();
        width = m.pixelWidth;
        height = m.pixelHeight;
        renderer.SetViewportSize(width, height);
        input.SetScreenSize(width, height);
        renderer.SetFontImage(font.Width(), font.Height(), font.Coverage());
        renderer.BuildUiWith(&builder);
    }

    FrameImage Frame() {
        world.Step(1.0f / 60.0f);
        FrameImage image = CaptureFrame(width, height);
        window->Swap();
        return image;
    }

    static SceneObject& Element(const char* name, SceneObject& parent, Vector2 anchor, Vector2 at, Vector2 size) {
        SceneObject& o = SceneObject::Create(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return o;
    }
    static TextLabel& Label(SceneObject& o, const char* text, float size) {
        auto& label = o.AddComponent<TextLabel>();
        label.text = text;
        label.fontSize = size;
        return label;
    }

    static inline app::GameWindow* window = nullptr;
    World world;
    Input input{world};
    Renderer renderer{world};
    FontAtlas font;
    UiDrawListBuilder builder{font};
    int width = 0, height = 0;
};

TEST_F(WorldCanvasWindowTest, ALabelOverABoxFollowsItOnTheScreenAndAPunchedBadgeShowsTwiceItsSize) {
    SceneObject& eye = SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 4, -8});
    eye.GetTransform().SetEulerAngles({25, 0, 0});
    const Camera& camera = eye.AddComponent<Camera>();
    SceneObject& floor = SceneObject::Create("Floor");
    auto& ground = floor.AddComponent<MeshRenderer>();
    ground.shape = MeshShape::Plane;
    ground.size = {40, 0, 40};
    ground.color = {0.3f, 0.35f, 0.3f, 1.0f};
    SceneObject& box = SceneObject::Create("Box");
    box.GetTransform().SetPosition({0, 0.5f, 0});
    box.AddComponent<MeshRenderer>().shape = MeshShape::Box;

    // Over the box: a health bar with a damage number above it, on a world canvas 1.5 m up.
    SceneObject& over = SceneObject::Create("Over", &box);
    over.GetTransform().SetLocalPosition({0, 1.5f, 0});
    over.AddComponent<RectTransform>().sizeDelta = {120, 60};
    over.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    Element("Bar", over, {0.5f, 0}, {0, 8}, {100, 14}).AddComponent<Image>().color = kBar;
    Label(Element("Damage", over, {0.5f, 1}, {0, -16}, {120, 32}), "-25", 28.0f).color = Color::yellow();

    // The HUD: a badge and its count punched to twice their size, beside the same badge unpunched.
    SceneObject& hud = SceneObject::Create("Hud");
    hud.AddComponent<Canvas>();
    SceneObject& plain = Element("Plain", hud, {0.25f, 0.85f}, {}, {40, 40});
    plain.AddComponent<Image>().color = kBadge;
    Label(Element("Count", plain, {0.5f, 0.5f}, {}, {40, 40}), "7", 28.0f);
    SceneObject& punched = Element("Punched", hud, {0.7f, 0.85f}, {}, {40, 40});
    punched.AddComponent<Image>().color = kBadge;
    Label(Element("Count", punched, {0.5f, 0.5f}, {}, {40, 40}), "7", 28.0f);
    punched.GetTransform().SetLocalScale({2, 2, 1});

    const FrameImage frame = Frame();
    const std::string path = ::testing::TempDir() + "world-canvas.png";
    WritePng(frame, path);
    std::cout << "screenshot: " << path << "\n";

    const Vector3 anchor = camera.WorldToScreenPoint(box.GetTransform().Position() + Vector3{0, 1.5f, 0},
                                                     {static_cast<float>(width), static_cast<float>(height)});
    ASSERT_GT(anchor.z, 0.0f);
    // The bar's middle sits 8 px above the bottom of the 60 px canvas centred on the point; 60 px to the side
    // is past its 50 px half-width.
    const Vector2 bar{anchor.x, anchor.y - 30.0f + 8.0f};
    EXPECT_TRUE(Near(PixelAt(frame, bar), kBar));
    EXPECT_TRUE(Near(PixelAt(frame, bar + Vector2{45, 0}), kBar));
    EXPECT_FALSE(Near(PixelAt(frame, bar + Vector2{60, 0}), kBar));

    // Unpunched the badge reaches 20 px from its centre, punched 40: 30 px out shows it on one only.
    const Vector2 plainCentre = ScreenPointOf(plain), punchedCentre = ScreenPointOf(punched);
    EXPECT_TRUE(Near(PixelAt(frame, punchedCentre + Vector2{30, -30}), kBadge));
    EXPECT_FALSE(Near(PixelAt(frame, plainCentre + Vector2{30, -30}), kBadge));
    EXPECT_TRUE(Near(PixelAt(frame, plainCentre + Vector2{15, -15}), kBadge));

    // The box walks toward the camera's left: the bar goes with it.
    box.GetTransform().SetPosition({-2, 0.5f, 0});
    const FrameImage moved = Frame();
    const Vector3 there = camera.WorldToScreenPoint(box.GetTransform().Position() + Vector3{0, 1.5f, 0},
                                                    {static_cast<float>(width), static_cast<float>(height)});
    EXPECT_LT(there.x, anchor.x - 20.0f);
    EXPECT_TRUE(Near(PixelAt(moved, {there.x, there.y - 22.0f}), kBar));
    EXPECT_FALSE(Near(PixelAt(moved, bar + Vector2{45, 0}), kBar));
}

}  // namespace
