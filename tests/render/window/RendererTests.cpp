// The renderer in a real GL context (a small window on the test's display): what the UI pass draws, and that
// draw calls do not grow with the number of objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/GameWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "render/window/Pixels.h"

using namespace engine;
using rendertest::Near;
using rendertest::PixelAt;

namespace {

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = new app::GameWindow(270, 480, false); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    RendererTest() {
        const app::ScreenMapping m = window->Mapping();
        width = m.pixelWidth;
        height = m.pixelHeight;
        renderer.SetViewportSize(width, height);
        renderer.SubmitUi(&ui);
    }

    FrameImage Frame() {
        world.Step(1.0f / 60.0f);
        FrameImage image = CaptureFrame(width, height);
        window->Swap();
        return image;
    }
    static UiQuad Quad(Rect rect, Color color, float cornerRadius = 0.0f) {
        UiQuad q;
        q.rect = rect;
        q.color = color;
        q.cornerRadius = cornerRadius;
        return q;
    }
    void Boxes(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = SceneObject::Create("Box");
            o.GetTransform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)});
            o.AddComponent<MeshRenderer>().shape = i % 2 == 0 ? MeshShape::Box : MeshShape::Sphere;
        }
    }

    static inline app::GameWindow* window = nullptr;
    World world;
    Renderer renderer{world};
    UiDrawList ui;
    int width = 0, height = 0;
};

TEST_F(RendererTest, UiQuadsAreDrawnInListOrderBlendedOverWhatIsBelow) {
    const Color sky = renderer.Lighting().sky;
    const Color halfRed{1.0f, 0.0f, 0.0f, 0.5f};
    ui.Add(Quad({{10, 10}, {110, 110}}, Color::white()));
    ui.Add(Quad({{60, 60}, {160, 160}}, halfRed));
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, {30, 30}), Color::white()));
    EXPECT_TRUE(Near(PixelAt(frame, {80, 80}), {1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(Near(PixelAt(frame, {140, 140}), Color::Lerp(sky, Color::red(), 0.5f)));
    EXPECT_TRUE(Near(PixelAt(frame, {200, 200}), sky, 1.0f));
    // The frame stays opaque under blended quads, as a screenshot shows it.
    EXPECT_EQ(frame.rgba[3], 255);
}

TEST_F(RendererTest, RoundedCornersCutTheRectanglesCorners) {
    ui.Add(Quad({{20, 20}, {120, 120}}, Color::black(), 30.0f));
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, {23, 23}), renderer.Lighting().sky, 1.0f)) << "the corner is cut";
    EXPECT_TRUE(Near(PixelAt(frame, {21, 70}), Color::black())) << "the middle of an edge is kept";
    EXPECT_TRUE(Near(PixelAt(frame, {70, 70}), Color::black()));
}

TEST_F(RendererTest, FontQuadsShowTheAtlasCoverageWithItsFirstRowAtTheTop) {
    // Covered in the top row, empty in the bottom one.
    const std::vector<std::uint8_t> coverage{255, 0};
    renderer.SetFontImage(1, 2, coverage);
    UiQuad glyph = Quad({{0, 0}, {100, 200}}, Color::blue());
    glyph.texture = UiTexture::Font;
    glyph.uv = {{0, 0}, {1, 1}};
    ui.Add(glyph);
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, {50, 190}), Color::blue()));
    EXPECT_TRUE(Near(PixelAt(frame, {50, 10}), renderer.Lighting().sky, 1.0f));
}

TEST_F(RendererTest, AFontImageOfTheWrongSizeIsRefused) {
    const std::vector<std::uint8_t> coverage(5);
    EXPECT_THROW(renderer.SetFontImage(2, 2, coverage), ArgumentOutOfRange);
}

TEST_F(RendererTest, DrawCallsAreOnePerShapeWhateverTheNumberOfObjects) {
    SceneObject& eye = SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 10, -20});
    eye.GetTransform().SetEulerAngles({25, 0, 0});
    eye.AddComponent<Camera>();
    Boxes(30);
    Frame();
    const int few = renderer.DrawCalls();
    Boxes(970);
    Frame();
    EXPECT_EQ(few, 2);
    EXPECT_EQ(renderer.DrawCalls(), few);
    ui.Add(Quad({{0, 0}, {10, 10}}, Color::white()));
    Frame();
    EXPECT_EQ(renderer.DrawCalls(), few + 1) << "the whole UI list is one more";
}

}  // namespace
