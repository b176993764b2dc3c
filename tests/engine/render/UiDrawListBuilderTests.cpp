/*
 * Sets up small scenes of canvases, images, labels and joysticks, turns them into a draw list and
 * compares the resulting quads by rect, uv, colour, texture, corners, turn and order. A test
 * typically builds, changes one property and builds again, so the difference between two lists is
 * what is under test. The fixture owns the single list that Build() refills, which means quads
 * held by reference change with the next call. Joystick tests also run Frames() after a pointer
 * change and before building. Rects are in pixels with y growing upwards, on a screen of 540 by
 * 960.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/TestFont.h"
#include "engine/render/UiDrawListBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Compares the four edges with a tolerance, since layout goes through float sums. Callers whose
// numbers pass through a rotation or a projection widen it to 1e-3.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

// The box around every quad of the list.
Rect Bounds(const std::vector<UiQuad>& quads) {
    // The list must not be empty, because front() on an empty vector is undefined. Starting from
    // the first quad instead of a zero rect keeps the origin from being pulled into the box.
    Rect r{quads.front().rect.min, quads.front().rect.max};
    for (const UiQuad& q : quads) r = {Vector2::Min(r.min, q.rect.min), Vector2::Max(r.max, q.rect.max)};
    return r;
}

class UiDrawListBuilderTest : public uitest::UiFixture {
protected:
    // Returns a reference into the fixture's list, not a copy. A value needed after another
    // Build() has to be copied out first, as Bounds() and the widths lambda do.
    const std::vector<UiQuad>& Build() {
        builder.Build(world, list);
        return list.Quads();
    }
    // Dereferences the lookup unchecked, so the object must already carry an Image, as those from
    // MakeImage do.
    static Image& ImageOn(SceneObject& o) { return *o.GetComponent<Image>(); }
    static TextLabel& MakeLabel(SceneObject& parent, Rect rect, const char* text, TextAlignment alignment,
                                float fontSize = 32.0f) {
        // The rect comes in as two corners while MakeRect wants a corner and a size: (100, 200) to
        // (400, 300) becomes position (100, 200) and size (300, 100).
        SceneObject& o = MakeRect("Label", parent, rect.min, rect.size());
        auto& label = o.AddComponent<TextLabel>();
        label.text = text;
        label.alignment = alignment;
        label.fontSize = fontSize;
        return label;
    }

    // Must stay declared above the builder: members are initialised in declaration order, and the
    // builder is constructed from this reference.
    const FontAtlas& font = rendertest::TestFont();
    UiDrawListBuilder builder{font};
    UiDrawList list;
};

TEST_F(UiDrawListBuilderTest, AnImageIsOneQuadAtItsRectInItsColour) {
    Image& image = ImageOn(MakeImage("Panel", MakeCanvas("Canvas"), {10, 20}, {100, 50}));
    image.color = {1.0f, 0.5f, 0.0f, 0.8f};
    image.cornerRadius = 8.0f;

    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].rect, {{10, 20}, {110, 70}});
    ExpectRect(quads[0].uv, {{0, 0}, {1, 1}});
    EXPECT_EQ(quads[0].color, (Color{1.0f, 0.5f, 0.0f, 0.8f}));
    EXPECT_EQ(quads[0].texture, UiTexture::White);
    EXPECT_EQ(quads[0].cornerRadius, 8.0f);

    // A radius past half the shorter side makes a pill; a negative one is sharp.
    image.cornerRadius = 400.0f;
    // The shorter side is 50, so 400 is cut to 50 / 2 = 25.
    EXPECT_EQ(Build()[0].cornerRadius, 25.0f);
    image.cornerRadius = -3.0f;
    EXPECT_EQ(Build()[0].cornerRadius, 0.0f);
}

// An arrow turned a quarter about its centre takes its tip, offset to its right, round to its top.
TEST_F(UiDrawListBuilderTest, ATurnedElementIsDrawnTurnedAboutItsPivotWithItsSubtree) {
    SceneObject& arrow = MakeImage("Arrow", MakeCanvas("Canvas"), {120, 120}, {40, 40});
    auto& rect = *arrow.GetComponent<RectTransform>();
    // The position now places the centre instead of the bottom-left corner, so the 40 by 40 arrow
    // at (120, 120) covers (100, 100) to (140, 140).
    rect.pivot = {0.5f, 0.5f};
    // Offsets count from the parent's bottom-left corner: (100, 100) + (40, 10) puts the upright
    // tip at (140, 110) to (160, 130).
    SceneObject& tip = MakeImage("Tip", arrow, {40, 10}, {20, 20});
    // With its pivot centred by the next line, the mark covers the same square as the tip. Its own
    // turn of -90 degrees cancels the 90 inherited from the arrow.
    SceneObject& mark = MakeImage("Mark", tip, {10, 10}, {20, 20});
    mark.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    mark.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});

    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 3u);
    ExpectRect(quads[0].rect, {{100, 100}, {140, 140}}, 1e-3f);
    EXPECT_NEAR(quads[0].turn, Mathf::PI / 2.0f, 1e-5f);
    // The tip's centre (150, 120) lies 30 to the right of the arrow's pivot (120, 120). A quarter
    // turn counter-clockwise carries it 30 above, to (120, 150), and the 20 by 20 rect is laid
    // around that point. The turn itself travels separately in the quad, in radians.
    ExpectRect(quads[1].rect, {{110, 140}, {130, 160}}, 1e-3f);
    EXPECT_NEAR(quads[1].turn, Mathf::PI / 2.0f, 1e-5f);
    ExpectRect(quads[2].rect, {{110, 140}, {130, 160}}, 1e-3f);  // turned back about its own centre
    EXPECT_NEAR(quads[2].turn, 0.0f, 1e-5f);

    // The layout and the pointer keep the upright rects.
    ExpectRect(tip.GetComponent<RectTransform>()->ScreenRect(), {{140, 110}, {160, 130}}, 1e-3f);
    arrow.GetTransform().SetLocalEulerAngles(Vector3::zero());
    EXPECT_EQ(Build()[1].turn, 0.0f);
    ExpectRect(Build()[1].rect, {{140, 110}, {160, 130}}, 1e-3f);
}

TEST_F(UiDrawListBuilderTest, AFillShrinksTheQuadAndItsUvFromTheLeft) {
    Image& bar = ImageOn(MakeImage("Bar", MakeCanvas("Canvas"), {40, 100}, {200, 20}));
    struct Case {
        float fill, width;
    };
    // A fill above 1 counts as full: 1.5 still gives 200 pixels. At 0.25 the quad is 50 wide and
    // its uv ends at 50 / 200 = 0.25.
    for (const Case& c : {Case{1.0f, 200.0f}, {0.5f, 100.0f}, {0.25f, 50.0f}, {1.5f, 200.0f}}) {
        bar.fillAmount = c.fill;
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 1u) << c.fill;
        ExpectRect(quads[0].rect, {{40, 100}, {40 + c.width, 120}});
        ExpectRect(quads[0].uv, {{0, 0}, {c.width / 200.0f, 1}});
    }
    // An empty bar yields no quad at all, not one of zero width.
    bar.fillAmount = 0.0f;
    EXPECT_TRUE(Build().empty());
}

TEST_F(UiDrawListBuilderTest, APictureIsTintedByTheShownColourAndCroppedNotSquashedByTheFill) {
    Sprite icon;
    // Two pixels by one at four bytes each make the eight bytes, all 255: opaque white.
    icon.SetData({2, 1, std::vector<std::uint8_t>(8, 255)});
    SceneObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = ImageOn(MakeImage("Icon", canvas, {40, 100}, {200, 20}));
    image.color = {1.0f, 0.5f, 0.0f, 0.8f};
    image.cornerRadius = 4.0f;
    image.sprite = &icon;
    struct Case {
        float fill, width;
    };
    for (const Case& c : {Case{1.0f, 200.0f}, {0.5f, 100.0f}}) {
        image.fillAmount = c.fill;
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 1u) << c.fill;
        EXPECT_EQ(quads[0].texture, UiTexture::Sprite);
        // Compares addresses, not pixels: the quad has to refer to the very data the sprite holds.
        EXPECT_EQ(quads[0].sprite.get(), icon.Data());
        ExpectRect(quads[0].rect, {{40, 100}, {40 + c.width, 120}});
        // The uv shrinks along with the rect, so at half fill the left half of the picture appears
        // at its normal scale. Were the uv left at 1, the whole picture would be squeezed into 100
        // pixels.
        ExpectRect(quads[0].uv, {{0, 0}, {c.fill, 1}});
        EXPECT_EQ(quads[0].color, (Color{1.0f, 0.5f, 0.0f, 0.4f}));
        EXPECT_EQ(quads[0].cornerRadius, 4.0f);
    }
}

TEST_F(UiDrawListBuilderTest, ASpriteWithoutPicturesDrawsThePlainColour) {
    Sprite headless;  // read without its file, as a check of the content does
    Image& image = ImageOn(MakeImage("Icon", MakeCanvas("Canvas"), {10, 20}, {100, 50}));
    image.color = Color::green();
    // The cast gives both list elements the type Sprite*; a bare nullptr beside &headless would
    // leave the loop's list type undeducible.
    for (Sprite* sprite : {static_cast<Sprite*>(nullptr), &headless}) {
        image.sprite = sprite;
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].texture, UiTexture::White);
        EXPECT_EQ(quads[0].sprite, nullptr);
        EXPECT_EQ(quads[0].color, Color::green());
        ExpectRect(quads[0].rect, {{10, 20}, {110, 70}});
    }
}

TEST_F(UiDrawListBuilderTest, EveryGroupAboveFoldsItsAlphaIntoTheColour) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // A plain rect without an Image adds no quad of its own, which is why one quad is expected
    // although two objects sit under the canvas.
    SceneObject& window = MakeRect("Window", canvas, {0, 0}, {300, 300});
    Image& panel = ImageOn(MakeImage("Panel", window, {0, 0}, {100, 100}));
    panel.color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto& group = window.AddComponent<CanvasGroup>();

    group.alpha = 0.5f;
    ASSERT_EQ(Build().size(), 1u);
    EXPECT_EQ(Build()[0].color, (Color{0.2f, 0.4f, 0.6f, 0.4f}));
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    // Groups multiply along the whole chain: 0.8 * 0.5 from the window * 0.5 from the canvas =
    // 0.2.
    EXPECT_FLOAT_EQ(Build()[0].color.a, 0.2f);
    // Faded out entirely: nothing to draw.
    group.alpha = 0.0f;
    EXPECT_TRUE(Build().empty());
}

TEST_F(UiDrawListBuilderTest, CanvasesDrawInSortOrderAndTreesParentsFirst) {
    SceneObject& hud = MakeCanvas("Hud", 5);
    MakeImage("HudBar", hud, {0, 0}, {10, 10});
    SceneObject& background = MakeCanvas("Background", -1);
    SceneObject& frame = MakeImage("Frame", background, {0, 0}, {20, 20});
    MakeImage("Picture", frame, {0, 0}, {30, 30});
    MakeImage("Caption", background, {0, 0}, {40, 40});
    // Each image is told apart by its width.
    auto widths = [&] {
        std::vector<float> out;
        for (const UiQuad& q : Build()) out.push_back(q.rect.width());
        return out;
    };
    // The background at -1 goes first although it was created second. Inside it the frame (20) is
    // followed by its child (30) before its sibling (40), and the hud (10) at order 5 comes last.
    EXPECT_EQ(widths(), (std::vector<float>{20, 30, 40, 10}));
    hud.GetComponent<Canvas>()->sortingOrder = -2;
    EXPECT_EQ(widths(), (std::vector<float>{10, 20, 30, 40}));
}

TEST_F(UiDrawListBuilderTest, WhatIsOffDrawsNothing) {
    struct Case {
        const char* what;
        void (*switchOff)(SceneObject& canvas, SceneObject& frame, SceneObject& picture);
    };
    const Case cases[] = {
        {"an inactive object, with its children",
         [](SceneObject&, SceneObject& f, SceneObject&) { f.SetActive(false); }},
        {"an inactive canvas", [](SceneObject& c, SceneObject&, SceneObject&) { c.SetActive(false); }},
        {"a disabled canvas",
         [](SceneObject& c, SceneObject&, SceneObject&) { c.GetComponent<Canvas>()->SetEnabled(false); }},
        {"disabled images",
         [](SceneObject&, SceneObject& f, SceneObject& p) {
             // Here the objects stay active and both Image components are disabled one by one,
             // unlike the first case, where switching off the frame's object takes the picture
             // with it.
             f.GetComponent<Image>()->SetEnabled(false);
             p.GetComponent<Image>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SceneObject& canvas = MakeCanvas("Canvas");
        SceneObject& frame = MakeImage("Frame", canvas, {0, 0}, {20, 20});
        SceneObject& picture = MakeImage("Picture", frame, {0, 0}, {30, 30});
        // Proves that both images draw before the switch, so that an empty list afterwards can be
        // put down to the switch.
        ASSERT_EQ(Build().size(), 2u) << c.what;
        c.switchOff(canvas, frame, picture);
        EXPECT_TRUE(Build().empty()) << c.what;
        // Without this the canvas would remain for the next case and spoil its count of two.
        world.DestroyImmediate(&canvas);
    }
}

TEST_F(UiDrawListBuilderTest, ALabelSitsInItsRectByItsAlignment) {
    SceneObject& canvas = MakeCanvas("Canvas");
    const Rect rect{{100, 200}, {400, 300}};
    const float size = 32.0f;
    // "H" stands on the baseline, so its quads' bottom is the line's baseline.
    const float top = rect.max.y - font.Ascent(size);
    // A line reaches from its descent below the baseline to its ascent above it, so its middle
    // lies (ascent - descent) / 2 above the baseline. Setting that middle to the rect's centre, y
    // = 250, gives this baseline.
    const float middle = rect.center().y - (font.Ascent(size) - font.Descent(size)) * 0.5f;
    const float bottom = rect.min.y + font.Descent(size);
    enum Across { Left, Centre, Right };
    struct Case {
        TextAlignment alignment;
        Across across;
        float baseline;
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, Left, top},           {TextAlignment::TopCenter, Centre, top},
        {TextAlignment::TopRight, Right, top},         {TextAlignment::MiddleLeft, Left, middle},
        {TextAlignment::MiddleCenter, Centre, middle}, {TextAlignment::MiddleRight, Right, middle},
        {TextAlignment::BottomLeft, Left, bottom},     {TextAlignment::BottomCenter, Centre, bottom},
        {TextAlignment::BottomRight, Right, bottom},
    };
    // No glyph's ink reaches past its pen's cell by more than this.
    const float bearing = 0.15f * size;
    for (const Case& c : cases) {
        TextLabel& label = MakeLabel(canvas, rect, "HHH", c.alignment, size);
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 3u);
        const Rect ink = Bounds(quads);
        const int row = static_cast<int>(c.alignment);
        EXPECT_NEAR(ink.min.y, c.baseline, 1e-3f) << row;
        switch (c.across) {
            case Left:
                EXPECT_TRUE(ink.min.x >= rect.min.x && ink.min.x < rect.min.x + bearing) << row;
                break;
            case Centre:
                // Centring works on the pen's advance, while the measured box is ink. Uneven space
                // on the two sides of a glyph may shift it slightly, hence the half pixel.
                EXPECT_NEAR(ink.center().x, rect.center().x, 0.5f) << row;
                break;
            case Right:
                EXPECT_TRUE(ink.max.x <= rect.max.x && ink.max.x > rect.max.x - bearing) << row;
                break;
        }
        // Leaves the canvas without labels again, so the next alignment also counts exactly three
        // quads.
        world.DestroyImmediate(&label.GetSceneObject());
    }
}

TEST_F(UiDrawListBuilderTest, GlyphQuadsCarryTheAtlasUvAndTheShownColour) {
    SceneObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    TextLabel& label = MakeLabel(canvas, {{0, 0}, {540, 100}}, "A B", TextAlignment::MiddleLeft, 64.0f);
    label.color = {0.0f, 1.0f, 0.0f, 0.8f};

    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 2u);  // the space moves the pen and draws nothing
    for (const UiQuad& q : quads) {
        EXPECT_EQ(q.texture, UiTexture::Font);
        EXPECT_EQ(q.color, (Color{0.0f, 1.0f, 0.0f, 0.4f}));
    }
    ExpectRect(quads[0].uv, font.GlyphFor(U'A').uv);
    ExpectRect(quads[1].uv, font.GlyphFor(U'B').uv);
    // The glyph drawn at twice the base size is twice the baked one.
    EXPECT_NEAR(quads[1].rect.width(), font.GlyphFor(U'B').box.width() * 64.0f / font.BaseSize(), 1e-3f);
    // The gap between the letters must be about one space's advance. The factor 0.9 leaves room
    // for the blank margins of A and B, which the ink boxes do not include.
    EXPECT_GT(quads[1].rect.min.x - quads[0].rect.max.x, font.GlyphFor(U' ').advance * 64.0f / font.BaseSize() * 0.9f);
}

TEST_F(UiDrawListBuilderTest, LinesStackDownALineApartEachAlignedOnItsOwn) {
    SceneObject& canvas = MakeCanvas("Canvas");
    const Rect rect{{0, 0}, {540, 400}};
    const float size = 40.0f;
    MakeLabel(canvas, rect, "H\n\nHHHHH", TextAlignment::MiddleCenter, size);

    const auto& quads = Build();
    // One H on the first line and five on the third; the blank line adds no quads but keeps its
    // height.
    ASSERT_EQ(quads.size(), 6u);
    const float lineHeight = font.LineHeight(size);
    EXPECT_NEAR(quads[0].rect.min.y - quads[1].rect.min.y, 2.0f * lineHeight, 1e-3f);  // past the blank line
    EXPECT_NEAR(quads[0].rect.center().x, rect.center().x, 0.5f);
    EXPECT_NEAR(Bounds(std::vector<UiQuad>(quads.begin() + 1, quads.end())).center().x, rect.center().x, 0.5f);
    // The block of three lines is centred as a whole.
    const float blockTop = quads[0].rect.min.y + font.Ascent(size);
    const float blockBottom = quads[5].rect.min.y - font.Descent(size);
    EXPECT_NEAR((blockTop + blockBottom) * 0.5f, rect.center().y, 1e-3f);
}

TEST_F(UiDrawListBuilderTest, TheStickShowsWhereItWasPressedAndItsKnobFollowsTheDrag) {
    auto& stick = SceneObject::Create("Stick").AddComponent<Joystick>();
    stick.handleRange = 100.0f;
    stick.deadZone = 0.1f;
    Frames();
    EXPECT_TRUE(Build().empty()) << "nothing while no finger is down";

    const Vector2 press{200, 300};
    input.PointerDown(press);
    Frames();
    struct Case {
        Vector2 finger, knob;
    };
    // Offsets are measured from the press at (200, 300) against a range of 100. The finger at
    // (200, 150) is 150 below and the knob stops 100 below, at (200, 200). (-60, 80) has length
    // 100, just on the limit, so the knob stays under the finger. An offset of 5 is 0.05 of the
    // range, under the dead zone of 0.1, and leaves the knob at the press.
    for (const Case& c :
         {Case{{250, 300}, {250, 300}}, Case{{200, 150}, {200, 200}},     // past the range: held at full deflection
          Case{{140, 380}, {140, 380}}, Case{{205, 300}, {200, 300}}}) {  // inside the dead zone
        input.PointerMove(c.finger);
        Frames();
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 2u);
        // The base stays around the press point while the finger moves, and its half-width equals
        // handleRange.
        ExpectRect(quads[0].rect, {press - Vector2{100, 100}, press + Vector2{100, 100}});
        EXPECT_EQ(quads[0].cornerRadius, 100.0f);  // a circle
        EXPECT_NEAR(quads[1].rect.center().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(quads[1].rect.center().y, c.knob.y, 1e-3f);
        EXPECT_EQ(quads[1].cornerRadius * 2.0f, quads[1].rect.width());
    }
    input.PointerUp({205, 300});
    Frames();
    EXPECT_TRUE(Build().empty());
}

TEST_F(UiDrawListBuilderTest, TheStickDrawsOverEveryCanvas) {
    SceneObject& canvas = MakeCanvas("Canvas", 100);
    SceneObject& area = MakeRect("Area", canvas, {0, 0}, {540, 480});
    area.AddComponent<Joystick>();
    MakeImage("Top", canvas, {0, 900}, {540, 60});
    // Lands inside the joystick's area, which ends at y = 480, and well below the image that
    // starts at 900.
    input.PointerDown({270, 200});
    Frames();
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, UiTexture::White);
    EXPECT_EQ(quads[0].rect.width(), 540.0f);  // the canvas's image first, then base and knob
    EXPECT_NEAR(quads[1].rect.center().x, 270.0f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(UiDrawListBuilderTest, AScaledLabelScalesItsTextAboutItsPivot) {
    TextLabel& label = MakeLabel(MakeCanvas("Canvas"), {{100, 400}, {300, 500}}, "Combo", TextAlignment::MiddleCenter);
    label.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // the rect now (0, 350) to (200, 450)
    label.GetTransform().SetLocalPosition({100, 50, 0});         // and its pivot moved to (200, 450)
    // Bounds() returns a value, so this box survives the second Build(), which overwrites the
    // quads it was taken from.
    const Rect plain = Bounds(Build());
    label.GetTransform().SetLocalScale({2, 2, 1});
    const Rect punched = Bounds(Build());
    EXPECT_NEAR(punched.width(), plain.width() * 2.0f, 1e-3f);
    EXPECT_NEAR(punched.height(), plain.height() * 2.0f, 1e-3f);
    const Vector2 centre{200, 450};
    // Scaling by two doubles the distance of a corner from the pivot: one 30 left of x = 200 ends
    // up 60 left of it. This catches a text that grows to the right size but around the wrong
    // point.
    ExpectRect(punched, {centre + (plain.min - centre) * 2.0f, centre + (plain.max - centre) * 2.0f}, 1e-3f);
}

TEST_F(UiDrawListBuilderTest, AnImageScaledByHalfHalvesItsCornersAndAFillEndsInsideTheScaledRect) {
    Image& bar = ImageOn(MakeImage("Bar", MakeCanvas("Canvas"), {100, 100}, {200, 40}));
    bar.cornerRadius = 10.0f;
    bar.SetFillAmount(0.5f);
    bar.GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // about the rect's bottom-left corner
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 1u);
    // Half scale turns 200 by 40 into 100 by 20 with the corner (100, 100) fixed, and the fill
    // then keeps 50 of those 100 pixels. The radius shrinks by the same factor, from 10 to 5.
    ExpectRect(quads[0].rect, {{100, 100}, {150, 120}});
    EXPECT_FLOAT_EQ(quads[0].cornerRadius, 5.0f);
}

// A camera at the origin looking down +Z: a point straight ahead lands on the screen's centre, (270, 480).
class WorldCanvasTest : public UiDrawListBuilderTest {
protected:
    // The base fixture is constructed before this body runs, so its world already exists when the
    // camera is created.
    WorldCanvasTest() { camera = &SceneObject::Create("Camera").AddComponent<Camera>(); }

    // A unit in the world with a world-space canvas on it: a bar of `size` whose pivot sits on the unit.
    SceneObject& Unit(Vector3 at, Vector2 size, Color color, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject& unit = SceneObject::Create("Unit");
        unit.GetTransform().SetPosition(at);
        SceneObject& canvas = SceneObject::Create("Over", &unit);
        auto& rect = canvas.AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rect.pivot = pivot;
        canvas.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        SceneObject& fill = SceneObject::Create("Fill", &canvas);
        fill.AddComponent<Image>().color = color;
        return canvas;
    }

    Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, ItsRectIsItsSizeAroundTheProjectedPointScaledByItsTransform) {
    SceneObject& over = Unit({0, 0, 10}, {80, 20}, Color::white(), {0.5f, 0.0f});
    // The pivot is at the middle of the bottom edge, so the 80 by 20 bar spans 270 - 40 to 270 +
    // 40 and rises from 480 to 500. At scale 2 it spans 80 to either side and rises 40.
    ExpectRect(Build().at(0).rect, {{230, 480}, {310, 500}});
    over.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(Build().at(0).rect, {{190, 480}, {350, 520}});

    // Off the axis the rect follows the camera's own projection, at the same pixel size however far.
    over.GetTransform().SetLocalScale({1, 1, 1});
    // The depths 10 and 40 differ fourfold, yet the same 80 by 20 pixels are expected at both.
    for (const Vector3 at : {Vector3{3, 2, 10}, Vector3{-6, -1, 40}}) {
        over.GetParent()->GetTransform().SetPosition(at);
        const Vector3 p = camera->WorldToScreenPoint(at, {540, 960});
        ExpectRect(Build().at(0).rect, {{p.x - 40, p.y}, {p.x + 40, p.y + 20}}, 1e-3f);
        EXPECT_NEAR(ScreenPointOf(over).x, p.x, 1e-3f);
        EXPECT_NEAR(ScreenPointOf(over).y, p.y, 1e-3f);
    }
}

TEST_F(WorldCanvasTest, NothingDrawsBehindTheCameraOrWithoutOne) {
    SceneObject& over = Unit({0, 0, 10}, {80, 20}, Color::white());
    ASSERT_EQ(Build().size(), 1u);
    over.GetParent()->GetTransform().SetPosition({0, 0, -10});
    EXPECT_TRUE(Build().empty());
    over.GetParent()->GetTransform().SetPosition({0, 0, 0});  // on the lens itself: no direction to draw it in
    EXPECT_TRUE(Build().empty());
    // Back to a spot that drew at the start, so that the empty list below comes from the disabled
    // camera and not from the position.
    over.GetParent()->GetTransform().SetPosition({0, 0, 10});
    camera->SetEnabled(false);
    EXPECT_TRUE(Build().empty());
    EXPECT_FALSE(over.GetComponent<RectTransform>()->ScreenRect().HasArea());
}

TEST_F(WorldCanvasTest, WorldCanvasesDrawFartherFirstAndUnderEveryScreenCanvasAndTakeNoPointer) {
    const Color near{1, 0, 0, 1}, far{0, 1, 0, 1}, hud{0, 0, 1, 1};
    SceneObject& screen = MakeCanvas("Hud", -5);  // a low sorting order still draws over the world
    MakeImage("Panel", screen, {0, 0}, {10, 10}).GetComponent<Image>()->color = hud;
    // The nearer unit is created first and still has to come second, so creation order cannot
    // produce the expected result by accident.
    Unit({0, 0, 5}, {50, 50}, near);
    Unit({0, 0, 20}, {50, 50}, far);
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, far);
    EXPECT_EQ(quads[1].color, near);
    EXPECT_EQ(quads[2].color, hud);

    // Over the bars, the pointer finds nothing to press.
    EXPECT_EQ(UiSystem::Get().Raycast({270, 480}), nullptr);
    EXPECT_EQ(UiSystem::Get().Raycast({5, 5}), &screen.GetChild(0));
}

}  // namespace
