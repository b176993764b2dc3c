// The renderer in a real GL context (a small window on the test's display): what the UI pass draws, and that
// draw calls do not grow with the number of objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"
#include "render/window/Pixels.h"

using namespace engine;
using rendertest::Brightness;
using rendertest::Near;
using rendertest::PixelAt;

namespace {

// Draws small scenes and UI lists with the real renderer and judges them by pixels read back and
// by the number of draw calls. One window serves the whole suite, while each test gets its own
// world, renderer and UI list. A test adds objects or quads, calls Frame() to step the world and
// capture the picture, then looks up pixels, using Screen() to find where a world point lands. The
// UI list is handed over once and is not emptied between frames, so quads added after a first
// Frame() join the earlier ones.
class RendererTest : public ::testing::Test {
protected:
    // The window has to be there before the fixture is constructed: the constructor reads its
    // mapping, and the renderer member needs its GL context.
    static void SetUpTestSuite() { window = new app::GameWindow(270, 480, false); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    RendererTest() {
        // The viewport and the captured image use the mapping's pixel size, not the 270 x 480
        // asked for, since a display may have more than one pixel per window point.
        const app::ScreenMapping m = window->Mapping();
        width = m.pixelWidth;
        height = m.pixelHeight;
        renderer.SetViewportSize(width, height);
        renderer.SubmitUi(&ui);
    }

    // Stepping the world is what draws the frame. The capture comes before Swap, because GL leaves
    // the back buffer undefined once it has been swapped.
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
    // Lays objects out in rows of 40, alternating the two shapes: i = 41 is a sphere at x = -19, z
    // = 1. A second call starts again at the same first place, so its objects overlap the earlier
    // ones, which does not matter for counting draws.
    void Boxes(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = SceneObject::Create("Box");
            o.GetTransform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)});
            o.AddComponent<MeshRenderer>().shape = i % 2 == 0 ? MeshShape::Box : MeshShape::Sphere;
        }
    }

    // A camera straight above the origin, looking down at a black floor: what lies on it shows against black.
    const Camera& TopDown() {
        SceneObject& eye = SceneObject::Create("Camera");
        eye.GetTransform().SetPosition({0, 20, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});
        Camera& camera = eye.AddComponent<Camera>();
        SceneObject& floor = SceneObject::Create("Floor");
        MeshRenderer& ground = floor.AddComponent<MeshRenderer>();
        ground.shape = MeshShape::Plane;
        // Large enough that the points sampled around the origin show floor and not sky, which is
        // what lets the tests expect plain black.
        ground.size = {80, 0, 80};
        ground.color = Color::black();
        return camera;
    }
    // Gives the point in frame pixels as PixelAt takes them and drops the depth, so the caller
    // must choose points in front of the camera.
    Vector2 Screen(const Camera& camera, Vector3 world) const {
        const Vector3 p = camera.WorldToScreenPoint(world, {static_cast<float>(width), static_cast<float>(height)});
        return {p.x, p.y};
    }
    // Unrotated, the fan opens toward +z from its tip at `position`, 30 degrees to either side and
    // 6 units far. The sample points in the fan test depend on these numbers.
    SpriteRenderer& Fan(Vector3 position, Color color) {
        SceneObject& o = SceneObject::Create("Zone");
        o.GetTransform().SetPosition(position);
        SpriteRenderer& fan = o.AddComponent<SpriteRenderer>();
        fan.shape = SpriteShape::Fan;
        fan.radius = 6;
        fan.angle = 60;
        fan.color = color;
        return fan;
    }
    // Sparks that stay where they are born: a glowing ball of overlapping particles.
    ParticleEffect& Sparks(Vector3 position, Color color) {
        SceneObject& o = SceneObject::Create("Sparks");
        o.GetTransform().SetPosition(position);
        ParticleEffect& sparks = o.AddComponent<ParticleEffect>();
        sparks.startSpeed = 0;
        // A constant size of 3 gives each glow a radius of 1.5, the edge that the particle test
        // measures against.
        sparks.startSize = sparks.endSize = 3;
        sparks.startColor = sparks.endColor = color;
        sparks.glow = 1;
        return sparks;
    }

    static inline app::GameWindow* window = nullptr;
    World world;
    // Declared after the world it refers to, so it is built later and destroyed earlier.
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
    // Both quads cover (80, 80). Half red over white keeps red at 1 and leaves green and blue at 0
    // * 0.5 + 1 * 0.5 = 0.5; drawn in the other order, the pixel would be plain white.
    EXPECT_TRUE(Near(PixelAt(frame, {80, 80}), {1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(Near(PixelAt(frame, {140, 140}), Color::Lerp(sky, Color::red(), 0.5f)));
    EXPECT_TRUE(Near(PixelAt(frame, {200, 200}), sky, 1.0f));
    // The frame stays opaque under blended quads, as a screenshot shows it.
    EXPECT_EQ(frame.rgba[3], 255);
}

TEST_F(RendererTest, RoundedCornersCutTheRectanglesCorners) {
    ui.Add(Quad({{20, 20}, {120, 120}}, Color::black(), 30.0f));
    const FrameImage frame = Frame();
    // The corner's arc has its centre at (50, 50) and a radius of 30. The point (23, 23) is about
    // 38 away from that centre, so it is outside the arc though inside the rectangle.
    EXPECT_TRUE(Near(PixelAt(frame, {23, 23}), renderer.Lighting().sky, 1.0f)) << "the corner is cut";
    EXPECT_TRUE(Near(PixelAt(frame, {21, 70}), Color::black())) << "the middle of an edge is kept";
    EXPECT_TRUE(Near(PixelAt(frame, {70, 70}), Color::black()));
}

TEST_F(RendererTest, ATurnedQuadIsDrawnTurnedAboutItsCentre) {
    UiQuad bar = Quad({{20, 90}, {180, 110}}, Color::black());  // a flat bar centred on (100, 100)
    bar.turn = Mathf::PI / 2.0f;
    ui.Add(bar);
    const FrameImage frame = Frame();
    const Color sky = renderer.Lighting().sky;
    // A quarter turn makes the 160 x 20 bar cover x 90 to 110 and y 20 to 180. The two points on
    // its new length are black, and those at x = 30 and 170, inside the unturned bar, show sky.
    EXPECT_TRUE(Near(PixelAt(frame, {100, 30}), Color::black())) << "it stands upright now";
    EXPECT_TRUE(Near(PixelAt(frame, {100, 170}), Color::black()));
    EXPECT_TRUE(Near(PixelAt(frame, {30, 100}), sky, 1.0f)) << "its old ends are empty";
    EXPECT_TRUE(Near(PixelAt(frame, {170, 100}), sky, 1.0f));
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
    // Both samples are near the ends of the quad, far from the middle where the covered and the
    // empty row meet.
    EXPECT_TRUE(Near(PixelAt(frame, {50, 190}), Color::blue()));
    EXPECT_TRUE(Near(PixelAt(frame, {50, 10}), renderer.Lighting().sky, 1.0f));
}

TEST_F(RendererTest, SpriteQuadsShowTheirOwnPictureTintedAndADrawEndsOnlyWhereTheSpriteChanges) {
    auto plain = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return std::make_shared<const SpritePixels>(SpritePixels{1, 1, {r, g, b, 255}});
    };
    const auto yellow = plain(255, 255, 0), cyan = plain(0, 255, 255);
    // The picture is passed as a shared pointer, so all yellow quads refer to one SpritePixels
    // object.
    auto sprite = [](Rect rect, std::shared_ptr<const SpritePixels> pixels, Color tint = Color::white()) {
        UiQuad q = Quad(rect, tint);
        q.texture = UiTexture::Sprite;
        q.uv = {{0, 0}, {1, 1}};
        q.sprite = std::move(pixels);
        return q;
    };
    // Plain quads and font quads between pictures of one sprite: still one draw.
    ui.Add(sprite({{0, 0}, {50, 50}}, yellow));
    ui.Add(Quad({{60, 0}, {110, 50}}, Color::blue()));
    ui.Add(sprite({{120, 0}, {170, 50}}, yellow, {1, 0, 1, 1}));  // magenta times yellow: red
    Frame();
    const int oneSprite = renderer.DrawCalls();
    // The world holds no objects here, so the UI accounts for the whole count.
    EXPECT_EQ(oneSprite, 1);
    // Yellow, cyan, yellow: each change of sprite ends a draw.
    ui.Add(sprite({{0, 100}, {50, 150}}, cyan));
    ui.Add(sprite({{60, 100}, {110, 150}}, yellow));
    const FrameImage frame = Frame();
    // The list now runs yellow, plain blue, yellow, cyan, yellow, which makes three runs. The
    // count covers the latest frame alone, or the draw of the first Frame() would make it four.
    EXPECT_EQ(renderer.DrawCalls(), 3);
    EXPECT_TRUE(Near(PixelAt(frame, {25, 25}), Color::yellow()));
    EXPECT_TRUE(Near(PixelAt(frame, {85, 25}), Color::blue()));
    EXPECT_TRUE(Near(PixelAt(frame, {145, 25}), Color::red()));
    EXPECT_TRUE(Near(PixelAt(frame, {25, 125}), Color{0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Near(PixelAt(frame, {85, 125}), Color::yellow()));
}

TEST_F(RendererTest, ASpriteWhosePixelsDoNotFitItsSizeIsRefused) {
    UiQuad q = Quad({{0, 0}, {10, 10}}, Color::white());
    q.texture = UiTexture::Sprite;
    // Four RGBA pixels need 2 * 2 * 4 = 16 bytes; 12 would be enough for three channels only.
    q.sprite = std::make_shared<const SpritePixels>(SpritePixels{2, 2, std::vector<std::uint8_t>(12)});
    ui.Add(q);
    // Adding the quad is accepted; the exception comes while the frame is drawn and passes out
    // through world.Step, so neither the capture nor the swap runs.
    EXPECT_THROW(Frame(), ArgumentOutOfRange);
}

TEST_F(RendererTest, AFontImageOfTheWrongSizeIsRefused) {
    // A font image has one coverage byte per texel, so 2 x 2 needs exactly 4. One byte too many is
    // refused as well, by SetFontImage itself and before any frame.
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
    // One draw for boxes and one for spheres. The UI list is still empty and adds none.
    EXPECT_EQ(few, 2);
    EXPECT_EQ(renderer.DrawCalls(), few);
    ui.Add(Quad({{0, 0}, {10, 10}}, Color::white()));
    Frame();
    EXPECT_EQ(renderer.DrawCalls(), few + 1) << "the whole UI list is one more";
}

TEST_F(RendererTest, AFanShowsItsColourOverTheFloorWithinItsSpreadAndReachOnly) {
    const Camera& camera = TopDown();
    Fan({0, 0, 0}, {1, 0, 0, 0.5f});
    const FrameImage frame = Frame();
    const Color inside = PixelAt(frame, Screen(camera, {0, 0, 4}));
    // Half-transparent red over black should come out near 0.5. The bounds are loose on purpose,
    // so they tell a blend from no fan at all and from an opaque one without fixing its exact
    // shade.
    EXPECT_GT(inside.r, 0.2f) << rendertest::Describe(inside);
    EXPECT_LT(inside.g + inside.b, 0.05f) << "blended over black: reddish, " << rendertest::Describe(inside);
    EXPECT_LT(inside.r, 0.9f) << "translucent";
    EXPECT_TRUE(Near(PixelAt(frame, Screen(camera, {0, 0, -3})), Color::black())) << "behind its tip";
    // This point is about 4.1 from the tip, well within reach, but some 76 degrees off the axis,
    // so only the spread can exclude it. The next point lies on the axis at 7, so only the reach
    // of 6 can.
    EXPECT_TRUE(Near(PixelAt(frame, Screen(camera, {4, 0, 1})), Color::black())) << "beside its spread";
    EXPECT_TRUE(Near(PixelAt(frame, Screen(camera, {0, 0, 7})), Color::black())) << "past its reach";
}

TEST_F(RendererTest, ParticlesShowAsSoftRoundGlowsWhereTheyAre) {
    const Camera& camera = TopDown();
    Sparks({-4, 1, -4}, Color::green());
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);  // two particles born by now
    const FrameImage frame = Frame();
    const Color middle = PixelAt(frame, Screen(camera, {-4, 1, -4}));
    EXPECT_GT(middle.g, 0.8f) << rendertest::Describe(middle);
    EXPECT_LT(middle.r + middle.b, 0.05f) << rendertest::Describe(middle);
    // At 1.2 of the 1.5 radius the glow must still be visible yet clearly weaker than in the
    // middle, which rules out a hard-edged disc.
    const Color rim = PixelAt(frame, Screen(camera, {-4 + 1.2f, 1, -4}));
    EXPECT_GT(rim.g, 0.02f) << "still some glow near the rim";
    EXPECT_LT(rim.g, middle.g * 0.6f) << "softer toward the rim";
    EXPECT_TRUE(Near(PixelAt(frame, Screen(camera, {-4 + 2.0f, 1, -4})), Color::black())) << "round: not past it";
    // An offset of 1.4 on both axes is inside the square of half-width 1.5 but about 1.98 from its
    // centre, so a glow that filled its whole quad would fail here.
    EXPECT_TRUE(Near(PixelAt(frame, Screen(camera, {-4 + 1.4f, 1, -4 + 1.4f})), Color::black()))
        << "round: not in the quad's corner";
}

TEST_F(RendererTest, AllFansAndAllParticlesTakeOneDrawEachWhateverTheirNumber) {
    // The returned camera is not needed, but the call is: it supplies the view and the floor that
    // is counted as one of the three draws.
    TopDown();
    Fan({0, 0, 0}, {1, 0, 0, 0.5f});
    Sparks({-4, 1, -4}, Color::green());
    // Particles must be born before the draws are counted, or the particle pass would have nothing
    // to show.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    Frame();
    const int few = renderer.DrawCalls();
    EXPECT_EQ(few, 3) << "the floor, the fans, the particles";
    for (int i = 0; i < 300; ++i) {
        Fan({static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) - 7.0f}, {0, 0, 1, 0.3f});
        Sparks({static_cast<float>(i % 20) - 10.0f, 2, static_cast<float>(i / 20) - 7.0f}, Color::yellow()).rateOverTime =
            100;
    }
    // At 100 per second each new emitter has about 16 particles after these ten steps, so the
    // second count is taken with thousands of particles alive.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    Frame();
    EXPECT_EQ(renderer.DrawCalls(), few);
}

}  // namespace
