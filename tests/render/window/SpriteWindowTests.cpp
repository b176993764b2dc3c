// The shipped icons drawn by the renderer in a real GL context, as images of a canvas: their shapes in their
// colours, tinted by the image, cropped by a fill, and clear where the picture is. Kept as a screenshot
// (sprite-icons.png in the test's temporary folder) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawListBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "render/window/Pixels.h"

using namespace engine;
using rendertest::Near;
using rendertest::PixelAt;

namespace {

constexpr Color kPanel{0.12f, 0.14f, 0.2f, 1.0f};
constexpr float kIcon = 128.0f;

class SpriteWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = new app::GameWindow(270, 480, false); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    SpriteWindowTest() {
        // This file is tests/render/window/ in the source tree; the game's content sits beside tests/.
        const std::filesystem::path content =
            std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "../../../content");
        content::ContentLibrary::Get().SetRoot(content.lexically_normal().string());
        const app::ScreenMapping m = window->Mapping();
        width = m.pixelWidth;
        height = m.pixelHeight;
        renderer.SetViewportSize(width, height);
        renderer.BuildUiWith(&builder);
        canvas.AddComponent<Canvas>();
        Place(SceneObject::Create("Panel", &canvas), {0, 0}, {static_cast<float>(width), static_cast<float>(height)})
            .AddComponent<Image>()
            .color = kPanel;
    }
    ~SpriteWindowTest() override {
        content::ContentLibrary::Get().SetRoot("");
        Resources::SetLoader(nullptr);
    }

    FrameImage Frame() {
        world.Step(1.0f / 60.0f);
        FrameImage image = CaptureFrame(width, height);
        window->Swap();
        return image;
    }
    // Pinned by its bottom-left corner at `min` pixels from the screen's.
    static SceneObject& Place(SceneObject& o, Vector2 min, Vector2 size) {
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2::zero();
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return o;
    }
    Image& Icon(const char* sprite, Vector2 min, float side, Color tint = Color::white()) {
        Image& image = Place(SceneObject::Create(sprite, &canvas), min, {side, side}).AddComponent<Image>();
        image.sprite = Resources::Load<Sprite>(sprite);
        image.color = tint;
        EXPECT_TRUE(image.sprite.Get() != nullptr && image.sprite->HasData()) << sprite;
        return image;
    }
    // A point of a 128-pixel icon placed at `min` at its own size, given as the icon's pixel (from its top-left,
    // Y down), in screen pixels.
    static Vector2 On(Vector2 min, float x, float y) { return {min.x + x, min.y + kIcon - y}; }

    static inline app::GameWindow* window = nullptr;
    CapturingSink log;
    World world;
    Renderer renderer{world};
    FontAtlas font;
    UiDrawListBuilder builder{font};
    SceneObject& canvas = SceneObject::Create("Canvas");
    int width = 0, height = 0;
};

TEST_F(SpriteWindowTest, ShippedIconsShowTheirShapesInTheirColoursTintedCroppedAndClearAround) {
    const Vector2 guy{5, 344}, lock{137, 344}, robot{5, 208}, flag{137, 208};
    Icon("SkinIconGuy", guy, kIcon);
    Icon("LockIcon", lock, kIcon, Color::red());
    Icon("SkinIconRobot", robot, kIcon);
    Icon("NextLocationIcon", flag, kIcon, Color::yellow()).SetFillAmount(0.5f);
    // The rest smaller, for the screenshot: mip-mapped, not checked by pixel.
    const char* rest[] = {"SkinIconNinja", "SkinIconKnight", "SkinIconAlien", "SkinIconGold"};
    for (int i = 0; i < 4; ++i) Icon(rest[i], {5.0f + 66.0f * static_cast<float>(i), 136}, 64);

    const FrameImage frame = Frame();
    const std::string path = ::testing::TempDir() + "sprite-icons.png";
    WritePng(frame, path);
    std::cout << "screenshot: " << path << "\n";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});

    EXPECT_TRUE(Near(PixelAt(frame, On(guy, 64, 40)), Color::FromHex("F1C27D"))) << "the head";
    EXPECT_TRUE(Near(PixelAt(frame, On(guy, 64, 96)), Color::FromHex("2D7FF9"))) << "the body";
    EXPECT_TRUE(Near(PixelAt(frame, On(guy, 6, 6)), kPanel)) << "clear around the figure";
    EXPECT_TRUE(Near(PixelAt(frame, On(robot, 64, 32)), Color::FromHex("3DE0FF"))) << "the visor";
    // White pictures take the image's colour; the keyhole is clear.
    EXPECT_TRUE(Near(PixelAt(frame, On(lock, 40, 100)), Color::red()));
    EXPECT_TRUE(Near(PixelAt(frame, On(lock, 64, 82)), kPanel));
    // Half filled: the left half of the flag at its place, the right half gone (squashed, the pennant's middle
    // would land where its tip is).
    EXPECT_TRUE(Near(PixelAt(frame, On(flag, 32, 90)), Color::yellow())) << "the pole";
    EXPECT_TRUE(Near(PixelAt(frame, On(flag, 60, 37)), Color::yellow())) << "the pennant up to the cut";
    EXPECT_TRUE(Near(PixelAt(frame, On(flag, 90, 37)), kPanel)) << "past the cut";
}

}  // namespace
