// Where the camera puts world points on the screen, and the rays it casts back through screen points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathAssertions.h"

using namespace engine;
using mathtest::Near;

namespace {

// Higher than wide, 0.5625 to 1, so an aspect ratio taken the wrong way round shows up. The centre
// is at (270, 480).
constexpr Vector2 kPortrait{540.0f, 960.0f};

class CameraProjectionTest : public ::testing::Test {
protected:
    Camera& Lens(Vector3 position, Vector3 euler) {
        SceneObject& o = SceneObject::Create("Lens");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
    World world;
};

// Screen x and y are pixels counted from the bottom-left corner; z is the distance ahead of the
// camera along its view, not a depth between clip planes.
struct ProjectionCase {
    const char* what;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 expectedScreen;
};

TEST_F(CameraProjectionTest, WorldPointsLandWhereThePerspectiveOfTheCameraPutsThem) {
    // About 2.887 m; side is that times 540 / 960, about 1.624 m, since the field of view spans
    // the height.
    const float top = std::tan(30.0f * Mathf::Deg2Rad) * 5.0f;  // half the view's height 5 m ahead at 60 degrees
    const float side = top * kPortrait.x / kPortrait.y;
    // A point behind the camera keeps its negative z, which is how a caller can tell it from one
    // in front that lands on the same pixel.
    const ProjectionCase cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {270, 480, 5}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, top, 5}, {270, 960, 5}},
        {"right edge, narrower than high", {0, 0, 0}, {0, 0, 0}, {side, 0, 5}, {540, 480, 5}},
        {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-side, -top, 5}, {0, 0, 5}},
        {"moved camera", {10, 2, -3}, {0, 0, 0}, {10, 2, 2}, {270, 480, 5}},
        // Left-handed: turning 90 degrees about Y faces +X, and the camera's right is then -Z.
        {"turned to +X", {0, 0, 0}, {0, 90, 0}, {5, 0, -side}, {540, 480, 5}},
        // Pitched down 90 degrees it looks down -Y with its top toward +Z.
        {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 5, top}, {270, 960, 5}},
        {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -2}, {270, 480, -2}},
    };
    for (const auto& c : cases) {
        const Camera& camera = Lens(c.cameraPosition, c.cameraEuler);
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.world, kPortrait), c.expectedScreen, 1e-2f)) << c.what;
        world.DestroyImmediate(&camera.GetSceneObject());
    }
}

TEST_F(CameraProjectionTest, TheFieldOfViewWidensWhatFitsOnTheScreen) {
    Camera& camera = Lens({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90.0f;
    // At 90 degrees the top edge climbs one metre per metre ahead.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 4, 4}, kPortrait), {270, 960, 4}, 1e-2f));
}

TEST_F(CameraProjectionTest, ARayThroughAProjectedPointPassesThroughTheWorldPoint) {
    Camera& camera = Lens({3, 8, -6}, {35, -20, 0});
    camera.fieldOfView = 50.0f;
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 2}, {-3, 0.5f, 7}};
    for (const Vector3 p : points) {
        const Vector3 screen = camera.WorldToScreenPoint(p, kPortrait);
        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, kPortrait);
        EXPECT_TRUE(Near(ray.origin, {3, 8, -6}, 1e-4f));
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // Dot is a distance along the ray because the direction has length 1. GetPoint(along) is
        // then the point of the ray's line nearest to p, and it equals p just when the line passes
        // through it.
        const float along = Vector3::Dot(p - ray.origin, ray.direction);
        EXPECT_TRUE(Near(ray.GetPoint(along), p, 1e-3f)) << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(CameraProjectionTest, TheViewAndProjectionMatricesTakeAPointToTheClipSpaceOfItsScreenPixel) {
    Camera& camera = Lens({1, 5, -8}, {20, 10, 0});
    const Vector3 p{2, 1, 3};
    // The view matrix applies first, being on the right, and the aspect is width over height.
    // MultiplyPoint must divide by w here, or the result would not be in the range -1 to 1.
    const Vector3 ndc = (camera.ProjectionMatrix(kPortrait.x / kPortrait.y) * camera.ViewMatrix()).MultiplyPoint(p);
    const Vector3 screen = camera.WorldToScreenPoint(p, kPortrait);
    // Maps -1..1 to pixels: 0 becomes 0.5 * 540 = 270, the middle column.
    EXPECT_TRUE(Near(Vector2{(ndc.x + 1) * 0.5f * kPortrait.x, (ndc.y + 1) * 0.5f * kPortrait.y},
                     Vector2{screen.x, screen.y}, 1e-2f));
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

}  // namespace
