/*
 * Checks that installing a held weapon's aiming zone turns the zone's sprite into a fan whose
 * angle, yaw and radius come from the zone's rays. Each case sets the installer's length factor,
 * builds a zone template with its own rays, hands the unit a weapon whose preset refers to that
 * template, and reads the sprite back from the zone the installer put in place.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pools/TarnPool.h"
#include "game/weapons/CombatTestSupport.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "game/weapons/evolution/UnitInstallTriggerZoneWeapon.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

struct Ray {
    float yaw;       // degrees about the zone's up axis
    float distance;  // metres, before the installer's factor
};

// A unit whose installer gives each held weapon its aiming zone, facing sideways so that the fan is measured in
// the zone's own frame, not the world's.
class ZoneFanTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game::TarnPool::Reset();
        unit = Armed<game::PlayerUnit>("unit", Vector3::zero());
        unit.parts.root->SetActive(true);
        unit.driver()->DisableComponent();
        unit.parts.model->GetTransform().SetRotation(engine::Quaternion::AngleAxis(90, Vector3::up()));
        SceneObject& o = SceneObject::Create("installer", unit.parts.root);
        // The object stays inactive while its components are added and wired, and is switched on
        // once the references below are set, so that whatever runs on activation finds them in
        // place.
        o.SetActive(false);
        auto& view = o.AddComponent<game::UnitTriggerZoneViewModel>();
        view.triggerZoneRoot = &unit.parts.model->GetTransform();
        installer = &o.AddComponent<game::UnitInstallTriggerZoneWeapon>();
        installer->unitWeaponAttack = unit.driver();
        installer->weaponContainer = unit.container;
        installer->viewModel = &view;
        installer->qRayContainer = unit.scanners;
        o.SetActive(true);
    }
    void TearDown() override {
        // The pool is reached through static calls, so it is reset on both sides of a test to keep
        // its contents from carrying over.
        game::TarnPool::Reset();
        CombatTest::TearDown();
    }

    // Holds a weapon whose zone template has a square sprite (as content would leave it) and these rays at
    // chest height; returns the installed zone's sprite.
    const engine::SpriteRenderer& HoldZone(const std::vector<Ray>& rays) {
        SceneObject& root = SceneObject::Create("zone");
        auto& model = root.AddComponent<game::TriggerZoneModel>();
        model.zoneSprite = &root.AddComponent<engine::SpriteRenderer>();
        model.arrowDirection = &SceneObject::Create("arrow", &root).AddComponent<engine::SpriteRenderer>();
        for (const Ray& r : rays) {
            SceneObject& eye = SceneObject::Create("ray", &root);
            eye.GetTransform().SetLocalPosition({0, 1.0f, 0});
            eye.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, r.yaw, 0));
            eye.AddComponent<game::QRay>()._distance = r.distance;
            eye.AddComponent<game::TarnCacheInstallMachine>();
        }
        game::WeaponPreset& preset = presets.emplace_back();
        preset.weaponStateType = game::WeaponStateType::Handed;
        preset.triggerZonePrefab = templates.emplace_back(root).ref;
        unit.container->SetWeapon(WeaponOf(MakeWeapon<game::Pistol>(preset, "held")));
        // Read straight after SetWeapon with no frame step between, so the installation has to
        // happen within that call.
        const engine::Transform* zone = installer->viewModel->currentTriggerZone.Get();
        EXPECT_NE(zone, nullptr);
        return *zone->GetSceneObject().GetComponent<game::TriggerZoneModel>()->zoneSprite;
    }

    gametest::ArmedUnit unit;
    game::UnitInstallTriggerZoneWeapon* installer = nullptr;
    // Deques keep references to earlier elements valid when more are added, and one test calls
    // HoldZone several times.
    std::deque<game::WeaponPreset> presets;
    std::deque<gametest::CodeTemplate> templates;
};

TEST_F(ZoneFanTest, TheInstalledZonesFanSpansItsRaysOutToTheirScaledReach) {
    constexpr float m = game::TriggerZoneModel::kFanMargin;
    struct Case {
        std::string what;
        std::vector<Ray> rays;
        float lengthFactor;
        float angle, yaw, radius;
    };
    // The fan runs from the lowest to the highest yaw plus the margin on both sides, and reaches
    // as far as the longest ray. In the last case yaws -5 to 15 span 20 degrees around a centre of
    // 5, and the longest of 6, 6 and 4 gives radius 6. A lone ray spans 0, which leaves 2 * m.
    const std::vector<Case> cases{
        {"three rays 10 degrees apart", {{-10, 8}, {0, 8}, {10, 8}}, 1.0f, 20 + 2 * m, 0, 8},
        {"the installer's factor stretches the reach", {{-10, 8}, {0, 8}, {10, 8}}, 1.5f, 20 + 2 * m, 0, 12},
        {"a lone ray still shows a slice", {{0, 18}}, 1.0f, 2 * m, 0, 18},
        {"rays off to one side turn the fan", {{-5, 6}, {15, 6}, {5, 4}}, 1.0f, 20 + 2 * m, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before HoldZone, because the zone is installed in there: 8 metres at factor
        // 1.5 gives 12.
        installer->_raysLengthFactor = c.lengthFactor;
        const engine::SpriteRenderer& fan = HoldZone(c.rays);
        EXPECT_EQ(fan.shape, engine::SpriteShape::Fan);
        EXPECT_NEAR(fan.angle, c.angle, 0.01f);
        EXPECT_NEAR(fan.yaw, c.yaw, 0.01f);
        EXPECT_NEAR(fan.radius, c.radius, 0.001f);
    }
}

}  // namespace
