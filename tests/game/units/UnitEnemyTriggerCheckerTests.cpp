// The register of hit targets touching a unit, fed by real contacts.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/units/UnitEnemyTriggerChecker.h"
#include "game/weapons/hits/IWeaponVisitor.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A hit target that ignores every weapon.
class InertVisitor final : public engine::Component, public game::IWeaponVisitor {
public:
    // The bodies are empty because the tests only compare this object's address as an
    // IWeaponVisitor pointer; nothing here calls Visit.
    void Visit(game::Unit&, game::WeaponMeleeOverlap&) override {}
    void Visit(game::Unit&, game::WeaponFirearmsQRay&, const engine::RaycastHit&) override {}
    void Visit(const game::ProjectileVariant&) override {}
    void Visit(game::Unit&, game::WeaponFlamethrower&) override {}
};

class UnitEnemyTriggerCheckerTest : public ::testing::Test {
protected:
    UnitEnemyTriggerCheckerTest() {
        world.Extension<engine::PhysicsWorld>();
        SceneObject& unit = SceneObject::Create("Unit");
        // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and reaches
        // from -5 to 5 in x and z, wide enough for crates at x = -2, 0 and 2.
        unit.GetTransform().SetPosition({0, -0.5f, 0});
        auto& body = unit.AddComponent<engine::BoxCollider>();
        body.size = {10, 1, 10};
        // The size is changed on a collider that is already attached to an active object, so the
        // physics shape is refreshed to match it.
        body.RefreshShape();
        checker = &unit.AddComponent<game::UnitEnemyTriggerChecker>();
    }
    // A crate dropped onto the unit's body from just above it.
    SceneObject& Crate(const std::string& name, float x, bool visitor) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition({x, 0.6f, 0});
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<engine::Rigidbody>();
        if (visitor) o.AddComponent<InertVisitor>();
        return o;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }

    engine::World world;
    game::UnitEnemyTriggerChecker* checker = nullptr;
};

TEST_F(UnitEnemyTriggerCheckerTest, RegistersTheVisitorsWhoseBodiesTouchItUntilTheContactEnds) {
    SceneObject& a = Crate("A", -2, true);
    SceneObject& b = Crate("B", 2, true);
    Crate("Rock", 0, false);
    Step(30);

    ASSERT_EQ(checker->EnteredVisitorsCount(), 2) << "a body without a visitor is not registered";
    // The vectors are compared element by element, so this also fixes the order: a, created first,
    // stands before b.
    EXPECT_EQ(checker->EnteredVisitors,
              (std::vector<game::IWeaponVisitor*>{a.GetComponent<InertVisitor>(), b.GetComponent<InertVisitor>()}));

    // At 15 units a second, 10 frames of 1/60 s lift the crate by about 2.5 units before gravity,
    // well clear of the body.
    a.GetComponent<engine::Rigidbody>()->SetVelocity({0, 15, 0});  // thrown off
    Step(10);
    EXPECT_EQ(checker->EnteredVisitors, (std::vector<game::IWeaponVisitor*>{b.GetComponent<InertVisitor>()}));

    b.GetComponent<engine::BoxCollider>()->SetEnabled(false);  // a disabled body ends its contacts at once

    // No Step runs after the disabling, so the end of contact has to reach the checker inside
    // SetEnabled itself.
    EXPECT_EQ(checker->EnteredVisitorsCount(), 0);
    EXPECT_TRUE(checker->EnteredVisitors.empty());
}

}  // namespace
