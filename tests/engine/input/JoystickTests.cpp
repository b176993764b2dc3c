#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputTestSupport.h"
#include "engine/input/Joystick.h"

using namespace engine;

namespace {

class JoystickTest : public inputtest::InputFixture {
protected:
    JoystickTest() : stick(SceneObject::Create("Stick").AddComponent<Joystick>()) {}

    // Presses at `from`, then drags to `from + offset` in the next frame.
    void PressAndDrag(Vector2 from, Vector2 offset) {
        input.PointerDown(from);
        Frames(1);
        input.PointerMove(from + offset);
        Frames(1);
    }
    void ExpectDirection(Vector2 expected) {
        EXPECT_NEAR(stick.Direction().x, expected.x, 1e-5f);
        EXPECT_NEAR(stick.Direction().y, expected.y, 1e-5f);
        EXPECT_EQ(stick.Horizontal(), stick.Direction().x);
        EXPECT_EQ(stick.Vertical(), stick.Direction().y);
    }

    Joystick& stick;
};

TEST_F(JoystickTest, DragGivesDirectionOverHandleRange) {
    struct Row {
        const char* name;
        Vector2 offset;  // pixels from the press; handle range 100, dead zone 0.1
        Vector2 direction;
    };
    const Row rows[] = {
        {"no drag", {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"inside dead zone", {6.0f, -8.0f}, {0.0f, 0.0f}},          // 0.1 deflection is still inside
        {"just past dead zone", {0.0f, -11.0f}, {0.0f, -0.11f}},    // not rescaled past the zone
        {"half range", {50.0f, 0.0f}, {0.5f, 0.0f}},
        {"full range", {0.0f, 100.0f}, {0.0f, 1.0f}},
        {"beyond range", {-300.0f, 0.0f}, {-1.0f, 0.0f}},
        {"diagonal", {30.0f, 40.0f}, {0.3f, 0.4f}},
        {"diagonal beyond range", {-300.0f, 400.0f}, {-0.6f, 0.8f}},  // clamped by magnitude, not per axis
    };
    const Vector2 press{270.0f, 300.0f};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PressAndDrag(press, row.offset);
        EXPECT_TRUE(stick.IsDragging());
        ExpectDirection(row.direction);
        input.PointerUp(press + row.offset);
        Frames(1);
    }
}

TEST_F(JoystickTest, FieldsShapeTheDeflection) {
    stick.handleRange = 200.0f;
    stick.deadZone = 0.3f;
    PressAndDrag({100.0f, 100.0f}, {50.0f, 0.0f});  // 0.25: inside the wider zone
    ExpectDirection({0.0f, 0.0f});
    input.PointerMove({100.0f, 200.0f});  // 0.5 of the longer range
    Frames(1);
    ExpectDirection({0.0f, 0.5f});
}

TEST_F(JoystickTest, OnlyPressesInsideTheAreaStartADrag) {
    // The default area takes the whole screen, corners included.
    for (Vector2 corner : {Vector2{0.0f, 0.0f}, Vector2{540.0f, 960.0f}}) {
        PressAndDrag(corner, {0.0f, 50.0f});
        EXPECT_TRUE(stick.IsDragging());
        input.PointerUp(corner);
        Frames(1);
    }
    // The lower left quarter only.
    stick.areaMin = {0.0f, 0.0f};
    stick.areaMax = {270.0f, 480.0f};
    PressAndDrag({400.0f, 300.0f}, {-200.0f, 0.0f});  // drags into the area but started outside
    EXPECT_FALSE(stick.IsDragging());
    ExpectDirection({0.0f, 0.0f});
    input.PointerUp({200.0f, 300.0f});
    Frames(1);
    // Started inside, a drag may leave the area.
    PressAndDrag({250.0f, 300.0f}, {100.0f, 0.0f});
    ExpectDirection({1.0f, 0.0f});
}

TEST_F(JoystickTest, PressPointIsWhereThePointerLandedNotWhereItMovedThatFrame) {
    stick.areaMax = {270.0f, 480.0f};
    input.PointerDown({100.0f, 100.0f});
    input.PointerMove({150.0f, 100.0f});
    Frames(1);
    ExpectDirection({0.5f, 0.0f});
    input.PointerUp({150.0f, 100.0f});
    Frames(1);
    // Landing outside then moving inside within one frame is still a press outside.
    input.PointerDown({400.0f, 100.0f});
    input.PointerMove({100.0f, 100.0f});
    Frames(1);
    EXPECT_FALSE(stick.IsDragging());
}

TEST_F(JoystickTest, ReleaseReturnsToZero) {
    PressAndDrag({200.0f, 200.0f}, {0.0f, 80.0f});
    ExpectDirection({0.0f, 0.8f});
    input.PointerUp({200.0f, 280.0f});
    Frames(1);
    EXPECT_FALSE(stick.IsDragging());
    ExpectDirection({0.0f, 0.0f});
    // A tap within one frame never leaves a drag behind.
    input.PointerDown({200.0f, 200.0f});
    input.PointerUp({260.0f, 200.0f});
    Frames(1);
    EXPECT_FALSE(stick.IsDragging());
    ExpectDirection({0.0f, 0.0f});
    // Nor does a drag seen before the stick was disabled.
    PressAndDrag({200.0f, 200.0f}, {50.0f, 0.0f});
    stick.SetEnabled(false);
    stick.SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(stick.IsDragging());
    ExpectDirection({0.0f, 0.0f});
}

TEST_F(JoystickTest, ScriptedDirectionWinsWhileSetFromTheNextFrame) {
    PressAndDrag({200.0f, 200.0f}, {50.0f, 0.0f});
    stick.SetScriptedDirection({0.0f, -1.0f});
    ExpectDirection({0.5f, 0.0f});  // the frame in progress keeps its answer
    Frames(1);
    ExpectDirection({0.0f, -1.0f});
    // The pointer keeps moving underneath and is ignored.
    input.PointerMove({200.0f, 300.0f});
    Frames(1);
    ExpectDirection({0.0f, -1.0f});
    // Shaped like a drag: clamped by magnitude, dead zone applied.
    stick.SetScriptedDirection({3.0f, 4.0f});
    Frames(1);
    ExpectDirection({0.6f, 0.8f});
    stick.SetScriptedDirection({0.05f, 0.0f});
    Frames(1);
    ExpectDirection({0.0f, 0.0f});
    stick.ClearScriptedDirection();
    Frames(1);
    ExpectDirection({0.0f, 1.0f});  // back to the pointer, still held 100 px up
}

// Reads the stick in its own Update, as the game's movers do.
class StickReader : public Component {
public:
    Joystick* stick = nullptr;
    Vector2 seen;
    void Update() override { seen = stick->Direction(); }
};

TEST_F(JoystickTest, AnUpdateAheadOfTheStickSeesTheTouchOfItsOwnFrame) {
    // Made before the stick it reads: its Update runs first in the frame.
    auto& reader = SceneObject::Create("Reader").AddComponent<StickReader>();
    reader.stick = &SceneObject::Create("Late Stick").AddComponent<Joystick>();
    Frames(1);

    input.PointerDown({200.0f, 200.0f});
    input.PointerMove({250.0f, 200.0f});
    Frames(1);
    EXPECT_EQ(reader.seen, (Vector2{0.5f, 0.0f}));
    input.PointerUp({250.0f, 200.0f});
    Frames(1);
    EXPECT_EQ(reader.seen, Vector2::zero());
}

TEST_F(JoystickTest, IsRegisteredWithItsDesignerFields) {
    const content::TypeInfo* info = content::TypeRegistry::Get().Find("Joystick");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, content::TypeKind::Component);
    ASSERT_TRUE(info->createComponent);
    EXPECT_NE(dynamic_cast<Joystick*>(info->createComponent().get()), nullptr);
    // It refreshes in the input phase, ahead of every Update, and has no Update of its own.
    EXPECT_FALSE(info->hookMask & kHookUpdate);
    std::vector<std::string> names;
    for (const content::FieldInfo& f : info->fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"handleRange", "deadZone", "areaMin", "areaMax"}));
}

}  // namespace
