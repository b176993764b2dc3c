// The freezer, the rotation ignorer, the axis mover and the camera facer, in scenes loaded from JSON.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/toolkit/AxisMover.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

// Checks axis by axis, so a failure names the one that is off. Callers pass a looser tolerance for
// angles in degrees.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MotionComponentsTest : public support::LoadedSceneTest {};

TEST_F(MotionComponentsTest, TheFreezerPutsBackOnlyTheFrozenAxesAndTheRotation) {
    Load("Freeze", R"({"objects": [{"name": "Cart", "transform": {"position": [0, 0, 0]}, "children": [
        {"name": "Flag", "transform": {"position": [1, 2, 3]}, "components": [
            {"type": "TransformFreezer", "fields": {"freezeY": true, "freezeRotation": true}}]}]}]})");
    engine::Transform& cart = Object("Cart").GetTransform();
    // The flag sits at (1, 2, 3) in the cart, so following it fully would give (6, 9, 1). Its
    // frozen y goes back to 2 while x and z follow, hence (6, 2, 1).
    cart.SetPosition({5, 7, -2});
    cart.SetRotation(engine::Quaternion::Euler({0, 0, 0}));
    Step();
    ExpectNear(Object("Cart/Flag").GetTransform().Position(), {6, 2, 1});
    // Turned separately from the move above, because a turn also swings the flag around the cart
    // and would change the expected position.
    cart.SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    Step();
    ExpectNear(Object("Cart/Flag").GetTransform().EulerAngles(), {0, 0, 0}, 1e-3f);
}

TEST_F(MotionComponentsTest, TheRotationIgnorerFollowsItsFormerParentsPositionButNotItsTurnsAndGoesWithIt) {
    Load("Ignore", R"({"objects": [{"name": "Unit", "transform": {"position": [1, 0, 1]}, "children": [
        {"name": "Bar", "transform": {"position": [0, 2, 0]}, "components": [{"type": "RotationIgnorer"}]}]}]})");
    // The bar leaves its parent during this frame, which is why it is then looked up as "Bar" and
    // not as "Unit/Bar".
    Step();
    engine::Transform& bar = Object("Bar").GetTransform();
    EXPECT_EQ(bar.Parent(), nullptr);
    engine::Transform& unit = Object("Unit").GetTransform();
    // The offset of (0, 2, 0) is added without being turned: (4, 1, -3) becomes (4, 3, -3). As a
    // real child the bar would be swung sideways by the 90 degrees about z.
    unit.SetPositionAndRotation({4, 1, -3}, engine::Quaternion::Euler({0, 0, 90}));
    Step();
    ExpectNear(bar.Position(), {4, 3, -3});
    ExpectNear(bar.EulerAngles(), {0, 0, 0}, 1e-3f);

    // The bar is no longer below the unit, so destroying the unit does not take it along by
    // itself; the component has to notice and remove it.
    world->Destroy(&Object("Unit"));
    Step(2);
    EXPECT_EQ(world->FindObject("Bar"), nullptr);
}

TEST_F(MotionComponentsTest, TheAxisMoverMovesAtItsSpeedOnlyWhileItMayMove) {
    Load("Mover", R"({"objects": [{"name": "Cloud", "components": [
        {"type": "AxisMover", "fields": {"_speed": 3, "_axis": [1, 0, 0]}}]}]})");
    // 60 frames make one second, so a speed of 3 gives 3 units along x.
    Step(60);
    ExpectNear(Object("Cloud").GetTransform().Position(), {3, 0, 0}, 1e-3f);
    // Half a second of further movement would add 1.5 units, far beyond the tolerance.
    On<game::AxisMover>("Cloud").canMove = false;
    Step(30);
    ExpectNear(Object("Cloud").GetTransform().Position(), {3, 0, 0}, 1e-3f);
}

TEST_F(MotionComponentsTest, TheFacerPointsItsForwardAtTheCamera) {
    Load("Face", R"({"objects": [
        {"name": "Camera", "transform": {"position": [0, 10, -10]}, "components": [{"type": "Camera"}]},
        {"name": "Sign", "transform": {"position": [0, 0, 0]}, "components": [{"type": "FaceToCamera"}]}]})");
    Step();
    // The sign stands at the origin, so the direction to the camera is simply the camera's
    // position scaled to length 1.
    ExpectNear(Object("Sign").GetTransform().Forward(), Vector3{0, 10, -10}.normalized());
    // Moving the camera after the start shows that the sign keeps turning towards it and did not
    // just face it once.
    Object("Camera").GetTransform().SetPosition({-5, 0, 0});
    Step();
    ExpectNear(Object("Sign").GetTransform().Forward(), {-1, 0, 0});
}

}  // namespace
