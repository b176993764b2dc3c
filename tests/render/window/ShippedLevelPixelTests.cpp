// A frame of the shipped first level in the window, after the scripted player has played it for a few seconds,
// read pixel by pixel against where the level's own camera and canvas put what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralPose.h"
#include "engine/render/SceneLighting.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ai/EnemyAI.h"
#include "game/rules/GameSessionTimer.h"
#include "game/skins/SkinInstaller.h"
#include "render/window/Pixels.h"
#include "render/window/ShippedWindow.h"

using namespace engine;
using rendertest::Describe;
using rendertest::PixelAt;
using rendertest::ShippedWindow;

namespace {

// Seconds of play: the fight has begun, the player has moved, and nothing has ended.
constexpr int kPlayedFrames = 180;
// At most this much more play for a shooter to come in sight.
constexpr int kMoreFramesToFindAShooter = 1200;

class ShippedLevelPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        saves = new rendertest::TempFolder;
        app::Options options;
        options.autoplay = true;
        game = new ShippedWindow(saves->Path(), options);
        game->StepIntoFirstLevel();
        if (HasFatalFailure()) return;
        game->Step(kPlayedFrames - 1);
        frame = new FrameImage(game->StepAndCapture());
    }
    void SetUp() override { ASSERT_NE(frame, nullptr) << "the first level was not played"; }
    static void TearDownTestSuite() {
        delete frame;
        delete game;
        delete saves;
    }

    static World& Live() { return game->World(); }
    static const Camera& Eye() { return *game->Camera(); }
    static Vector2 Screen() { return game->ScreenSize(); }
    static Vector3 EyePosition() { return Eye().GetTransform().Position(); }
    static Vector3 OnScreen(Vector3 world) { return Eye().WorldToScreenPoint(world, Screen()); }

    // The colour a renderer is drawn in this frame: its own, flashed toward white while its unit is hit.
    static Color DrawnColor(const MeshRenderer& renderer) {
        const Animator* animator = renderer.GetSceneObject().GetComponentInParent<Animator>();
        if (animator == nullptr) return renderer.color;
        const float flash = ProceduralPose(*animator, Live().Clock().Time()).flash;
        return Color::Lerp(renderer.color, {1.0f, 1.0f, 1.0f, renderer.color.a}, flash);
    }
    // The body of a unit: the renderer of its model, or of the skin installed on it.
    static const MeshRenderer& Body(const SceneObject& unit) {
        const Transform* model = unit.GetTransform().Find("Model");
        const SceneObject* look = model != nullptr ? &model->GetSceneObject() : nullptr;
        if (const auto* skins = look != nullptr ? look->GetComponent<game::SkinInstaller>() : nullptr)
            look = skins->InstalledModel();
        const MeshRenderer* body = look != nullptr ? look->GetComponent<MeshRenderer>() : nullptr;
        if (body == nullptr) throw std::runtime_error(unit.GetName() + " has no model");
        return *body;
    }
    static Vector3 Centre(const MeshRenderer& r) { return r.GetTransform().TransformPoint(r.offset); }
    // Of the pixels in a square around a screen point, how many show some face of the renderer.
    static float ShareShowing(const MeshRenderer& r, Vector2 at, int half) {
        int showing = 0, all = 0;
        const float distance = Vector3::Distance(Centre(r), EyePosition());
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx, ++all)
                if (rendertest::ShowsSomeFaceOf(lighting, PixelAt(*frame, {at.x + dx, at.y + dy}), DrawnColor(r),
                                                Eye().fogDensity, distance))
                    ++showing;
        return static_cast<float>(showing) / static_cast<float>(all);
    }
    // Nothing but the unit itself between the camera and a point of it.
    static bool InSight(PhysicsWorld& physics, const SceneObject& unit, Vector3 point) {
        RaycastHit hits[16];
        const Vector3 toPoint = point - EyePosition();
        const int count = physics.RaycastAll(EyePosition(), toPoint.normalized(), toPoint.magnitude(), hits, 16);
        for (int i = 0; i < count; ++i) {
            const SceneObject* hit = hits[i].GetSceneObject();
            if (hit != &unit && !hit->IsChildOf(unit)) return false;
        }
        return true;
    }
    static Rect LabelRect(const char* name) {
        const SceneObject* label = Live().FindObject(name);
        if (label == nullptr || label->GetComponent<RectTransform>() == nullptr)
            throw std::runtime_error(std::string("no label ") + name);
        return label->GetComponent<RectTransform>()->ScreenRect();
    }
    static bool IsTextOf(const char* name, Vector2 at) {
        const Color text = Live().FindObject(name)->GetComponent<TextLabel>()->color;
        return rendertest::Within(PixelAt(*frame, at), text, 24.0f);
    }

    static inline rendertest::TempFolder* saves = nullptr;
    static inline ShippedWindow* game = nullptr;
    static inline FrameImage* frame = nullptr;
    static inline const SceneLighting lighting;
};

TEST_F(ShippedLevelPixelTest, TheFloorCoversMostOfTheLowerHalf) {
    // Each pixel is matched against the floor's surfaces lit from above, fogged at where its ray meets the ground.
    std::vector<Color> floors;
    for (const MeshRenderer* r : Live().FindObjectsOfType<MeshRenderer>())
        if (r->GetSceneObject().GetName() == "Floor" || (r->GetSceneObject().GetParent() != nullptr &&
                                                          r->GetSceneObject().GetParent()->GetName() == "Floor"))
            floors.push_back(r->color);
    ASSERT_EQ(floors.size(), 4u) << "the floor, the verge beyond its walls and its two plaza planes";
    int floor = 0, all = 0;
    for (float y = 2; y < Screen().y / 2; y += 8)
        for (float x = 2; x < Screen().x; x += 8, ++all) {
            const Ray ray = Eye().ScreenPointToRay({x, y}, Screen());
            if (ray.direction.y >= 0.0f) continue;  // above the horizon: not the floor, counted as such
            const float distance = Vector3::Distance(ray.GetPoint(-ray.origin.y / ray.direction.y), ray.origin);
            const Color pixel = PixelAt(*frame, {x, y});
            for (const Color& c : floors)
                if (rendertest::Within(pixel, rendertest::Fogged(lighting, rendertest::Shaded(lighting, c, Vector3::up()),
                                                                 Eye().fogDensity, distance),
                                       4.0f)) {
                    ++floor;
                    break;
                }
        }
    EXPECT_GT(static_cast<float>(floor) / static_cast<float>(all), 0.6f) << floor << " of " << all << " sampled pixels";
}

TEST_F(ShippedLevelPixelTest, ThePlayerIsDrawnNearTheMiddleOfTheScreen) {
    const SceneObject& player = game->Player()->GetSceneObject();
    const MeshRenderer& body = Body(player);
    const Vector3 p = OnScreen(Centre(body));
    ASSERT_GT(p.z, 0.0f) << "in front of the camera";
    EXPECT_LT(std::abs(p.x - Screen().x / 2), 0.15f * Screen().x) << p.x;
    EXPECT_LT(std::abs(p.y - Screen().y / 2), 0.15f * Screen().y) << p.y;
    EXPECT_GT(ShareShowing(body, {p.x, p.y}, 10), 0.6f)
        << "at " << p.x << ", " << p.y << ": " << Describe(PixelAt(*frame, {p.x, p.y})) << " for "
        << Describe(DrawnColor(body));
}

TEST_F(ShippedLevelPixelTest, TheTimersTextStandsInItsRectAtTheTop) {
    // The settings gear, white on its disc, shares the band.
    const Rect timer = LabelRect("Timer"), gear = LabelRect("Settings Button");
    EXPECT_GT(timer.min.y, Screen().y * 0.8f) << "at the top";
    // Other labels (the kill counter, an enemy's health figure passing under the band) and the white rims of the
    // markers of enemies beyond the top edge may share its colour.
    std::vector<Rect> others;
    for (const TextLabel* label : Live().FindObjectsOfType<TextLabel>())
        if (label->GetSceneObject().GetName() != "Timer" && label->GetSceneObject().ActiveInHierarchy())
            if (const auto* rect = label->GetComponent<RectTransform>()) others.push_back(rect->ScreenRect());
    const SceneObject* markers = Live().FindObject("Markers");
    ASSERT_NE(markers, nullptr);
    for (const RectTransform* rect : markers->GetComponentsInChildren<RectTransform>())
        if (rect->GetSceneObject().ActiveInHierarchy() && &rect->GetSceneObject() != markers)
            others.push_back(rect->ScreenRect());
    const auto inOtherLabel = [&](Vector2 at) {
        for (const Rect& r : others)
            if (r.Contains(at)) return true;
        return gear.Contains(at);
    };
    int inTimer = 0, elsewhere = 0;
    for (float y = timer.min.y; y < timer.max.y; y += 1)
        for (float x = 0; x < Screen().x; x += 1) {
            if (!IsTextOf("Timer", {x, y})) continue;
            if (timer.Contains({x, y}))
                ++inTimer;
            else if (!inOtherLabel({x, y}))
                ++elsewhere;
        }
    EXPECT_GT(inTimer, 40) << "the digits of " << game->World().FindObjectOfType<game::GameSessionTimer>()->timeToLose;
    EXPECT_EQ(elsewhere, 0) << "text pixels in the timer's band outside the labels and the gear";
}

// Runs last: it plays on from the shared frame until a shooter stands in sight, so the fight's course does not
// decide whether there is anything to look at.
TEST_F(ShippedLevelPixelTest, AShooterInSightIsDrawnWhereTheCameraPutsIt) {
    PhysicsWorld* physics = Live().FindExtension<PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    const Rect timer = LabelRect("Timer"), kills = LabelRect("Kills");
    struct Sighting {
        const SceneObject* unit;
        Vector2 at;
    };
    const auto inSight = [&] {
        std::vector<Sighting> found;
        for (game::EnemyAI* ai : Live().FindObjectsOfType<game::EnemyAI>()) {
            const Vector3 centre = Centre(Body(ai->GetSceneObject()));
            const Vector3 p = OnScreen(centre);
            const Vector2 at{p.x, p.y};
            const float margin = 20.0f;
            if (p.z <= 0.0f || p.x < margin || p.y < margin || p.x > Screen().x - margin ||
                p.y > Screen().y - margin || timer.Contains(at) || kills.Contains(at))
                continue;
            if (InSight(*physics, ai->GetSceneObject(), centre)) found.push_back({&ai->GetSceneObject(), at});
        }
        return found;
    };
    // Frames are only captured once the world says a shooter stands in sight.
    std::vector<Sighting> seen = inSight();
    for (int played = 0; played < kMoreFramesToFindAShooter && seen.empty(); ++played) {
        game->Step(1);
        if (inSight().empty()) continue;
        delete frame;
        frame = new FrameImage(game->StepAndCapture());
        seen = inSight();
    }
    ASSERT_FALSE(seen.empty()) << "no shooter came in sight to look at";
    for (const Sighting& s : seen) {
        SCOPED_TRACE(s.unit->GetName());
        const MeshRenderer& body = Body(*s.unit);
        EXPECT_GT(ShareShowing(body, s.at, 3), 0.6f)
            << "at " << s.at.x << ", " << s.at.y << ": " << Describe(PixelAt(*frame, s.at)) << " for "
            << Describe(DrawnColor(body));
    }
}

}  // namespace
