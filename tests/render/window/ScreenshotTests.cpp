// The screenshot the real game took of the test scene (tests/fixtures/render-content), read back pixel by pixel
// against where the scene's own camera puts its objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <stb/stb_image.h>

#include "engine/camera/Camera.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneLighting.h"
#include "render/window/Pixels.h"

using namespace engine;
using rendertest::Brightness;
using rendertest::Near;
using rendertest::PixelAt;

namespace {

std::string Required(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) throw std::runtime_error(std::string(variable) + " is not set");
    return value;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = Required("RANKFIRE_SCREENSHOT");
        int channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << path << ": " << stbi_failure_reason();
        shot.rgba.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height * 4);
        stbi_image_free(pixels);

        content::ContentLibrary::Get().SetRoot(Required("RANKFIRE_SCREENSHOT_CONTENT"));
        content::SceneManager::Reset();
        world = std::make_unique<World>();
        content::ErrorSink errors;
        ASSERT_TRUE(content::SceneManager::LoadSceneNow("Shapes", errors)) << errors.ToString();
        camera = world->FindObjectOfType<Camera>();
        ASSERT_NE(camera, nullptr);
        screen = {static_cast<float>(shot.width), static_cast<float>(shot.height)};
    }
    void TearDown() override {
        world.reset();
        content::ContentLibrary::Get().SetRoot("");
        content::SceneManager::Reset();
    }

    // Inactive objects too: the scene has renderers that must not be drawn.
    const SceneObject& Object(const char* name) const {
        for (const MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>(true))
            if (r->GetSceneObject().GetName() == name) return r->GetSceneObject();
        throw std::runtime_error(std::string("no object ") + name);
    }
    // Where a world point lands on the screenshot; it must be on it, in front of the camera.
    Vector2 Projected(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world, screen);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_TRUE(p.x >= 0 && p.x < screen.x && p.y >= 0 && p.y < screen.y) << p.x << ", " << p.y;
        return {p.x, p.y};
    }
    Color Fogged(Color surface, float distance) const {
        return rendertest::Fogged(lighting, surface, camera->fogDensity, distance);
    }
    float DistanceFromCamera(Vector3 p) const { return Vector3::Distance(p, camera->GetTransform().Position()); }

    FrameImage shot;
    std::unique_ptr<World> world;
    const Camera* camera = nullptr;
    Vector2 screen;
    SceneLighting lighting;
};

TEST_F(ScreenshotTest, TheFrameIsTheWindowsSize) {
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
}

TEST_F(ScreenshotTest, AGlowingBoxShowsItsOwnColourThroughTheFogWhereTheCameraPutsIt) {
    const SceneObject& box = Object("Glowing Box");
    const Vector3 centre = box.GetTransform().Position();
    const Vector2 pixel = Projected(centre);
    // The pixel sees the box's front face, where the ray through it meets that face.
    const float front = centre.z - box.GetComponent<MeshRenderer>()->size.z * 0.5f;
    const Ray ray = camera->ScreenPointToRay(pixel, screen);
    const Vector3 onFace = ray.GetPoint((front - ray.origin.z) / ray.direction.z);
    ASSERT_LT(std::abs(onFace.y - centre.y), 1.0f) << "the ray misses the front face";
    EXPECT_TRUE(Near(PixelAt(shot, pixel), Fogged(box.GetComponent<MeshRenderer>()->color, DistanceFromCamera(onFace))));
}

TEST_F(ScreenshotTest, WhereNothingIsDrawnTheFrameIsTheSky) {
    for (const Vector2 p : {Vector2{2, screen.y - 2}, Vector2{screen.x / 2, screen.y - 2}, Vector2{screen.x - 2, screen.y - 60}})
        EXPECT_TRUE(Near(PixelAt(shot, p), lighting.sky, 1.0f)) << p.x << ", " << p.y;
}

TEST_F(ScreenshotTest, InactiveAndDisabledRenderersDrawNothing) {
    for (const char* name : {"Hidden Box", "Disabled Box"})
        EXPECT_TRUE(Near(PixelAt(shot, Projected(Object(name).GetTransform().Position())), lighting.sky, 1.0f)) << name;
}

TEST_F(ScreenshotTest, FogFadesTheFloorIntoTheSkyExponentiallyWithDistance) {
    // Two points of the flat floor, lit alike: what is left of the floor's own colour over the sky shrinks by
    // the fog's factor between their distances.
    const Vector3 near{1.2f, 0.0f, -4.0f}, far{2.4f, 0.0f, 20.0f};
    const Color nearPixel = PixelAt(shot, Projected(near)), farPixel = PixelAt(shot, Projected(far));
    const float expected = std::exp(-camera->fogDensity * (DistanceFromCamera(far) - DistanceFromCamera(near)));
    // The blue channel: the floor is furthest from the sky there, so 8-bit steps blur the ratio least.
    const float measured = (farPixel.b - lighting.sky.b) / (nearPixel.b - lighting.sky.b);
    EXPECT_NEAR(measured, expected, 0.04f) << rendertest::Describe(nearPixel) << " near, "
                                           << rendertest::Describe(farPixel) << " far";
}

TEST_F(ScreenshotTest, FacesAreShadedByWhereTheyFace) {
    // The sun is high: the lit box's top is brighter than its front, which is brighter than its shadowed side...
    const Vector3 c = Object("Lit Box").GetTransform().Position();
    const float h = 0.75f;
    const Color top = PixelAt(shot, Projected(c + Vector3{0, h, 0}));
    const Color front = PixelAt(shot, Projected(c + Vector3{0, 0, -h}));
    EXPECT_GT(Brightness(top), Brightness(front) + 0.1f) << rendertest::Describe(top) << " / " << rendertest::Describe(front);
    // ...and it is green, as its renderer says, not the glow of its own colour.
    EXPECT_GT(front.g, front.r + 0.2f);
    EXPECT_LT(front.g, 0xC0 / 255.0f);
}

TEST_F(ScreenshotTest, AShapeWithABlobShadowDarkensTheFloorUnderIt) {
    const Vector3 sphere = Object("Floating Sphere").GetTransform().Position();
    const Color under = PixelAt(shot, Projected({sphere.x, 0.0f, sphere.z}));
    // Bare floor at about the same distance from the camera, away from every shadow.
    const Color bare = PixelAt(shot, Projected({0.9f, 0.0f, sphere.z}));
    EXPECT_LT(Brightness(under), 0.85f * Brightness(bare)) << rendertest::Describe(under) << " / " << rendertest::Describe(bare);
}

}  // namespace
