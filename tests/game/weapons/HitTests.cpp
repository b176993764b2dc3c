/*
 * Checks what a hit leaves behind: lost health, decals, burning items, switched-off hit boxes and
 * the blast of a rocket. The fixtures build on each other: HitTest resets the object pool around
 * each test and makes burnable barrels, RocketTest adds a player with a loaded launcher, and
 * RocketInFlightTest removes the shooter or the weapon while the rocket is under way. A launched
 * rocket flies until it touches something, then searches a sphere around itself, damaging units
 * and setting items alight. Some tests skip the firing and call the hit or the explosion directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitRespawn.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "game/weapons/hits/ItemHitBox.h"
#include "game/weapons/hits/RocketBullet.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::EnemyUnit;
using game::PlayerUnit;
using gametest::ArmedUnit;
using gametest::CodeTemplate;

// The pool is reached through static calls, so its contents could outlast a test; it is reset on
// both sides of each one.
class HitTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game::TarnPool::Reset();
    }
    void TearDown() override {
        // Done before the base class tears down, while the world that the pooled copies live in
        // still exists.
        game::TarnPool::Reset();
        CombatTest::TearDown();
    }
    // The barrel stays inactive until its decal preset and fire effect are wired up, so its
    // components do not come alive half configured. It sits on the units' layer, where the
    // rocket's blast searches.
    game::ItemHitBox& Item(Vector3 position) {
        SceneObject& o = SceneObject::Create("barrel");
        o.SetActive(false);
        o.SetLayer(gametest::kUnitsLayer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>();
        auto& item = o.AddComponent<game::ItemHitBox>();
        item.itemDecalPreset = &itemDecals;
        auto& fire = SceneObject::Create("fire", &o).AddComponent<engine::ParticleEffect>();
        // The fire must not start by itself, or IsPlaying would say nothing about burning.
        fire.playOnAwake = false;
        item.burningEffect = &fire;
        o.AddComponent<game::TarnCacheInstallMachine>();
        o.SetActive(true);
        return item;
    }
    // Items keep a pointer to this preset, so it lives in the fixture and not in a local of Item.
    game::ItemDecalPreset itemDecals;
};

// The same hit is handed straight to two weapons, with no ray cast, so any difference in the mark
// comes from the weapon family alone.
TEST_F(HitTest, AFlameHitMarksTheBodyAndAFirearmHitMarksWhereTheRayMetIt) {
    SceneObject& mark = SceneObject::Create("mark");
    CodeTemplate decal(mark);
    decals.defaultDecal = decal.ref;
    ArmedUnit shooter = Armed<PlayerUnit>("shooter", Vector3::zero());
    ArmedUnit target = Armed<EnemyUnit>("target", {0, 0, 4});
    shooter.parts.root->SetActive(true);
    target.parts.root->SetActive(true);
    game::WeaponPreset preset;
    preset.damage = 25;
    auto& flame = MakeWeapon<game::Flamethrower>(preset, "flame");
    auto& pistol = MakeWeapon<game::Pistol>(preset, "pistol");
    shooter.container->SetWeapon(WeaponOf(flame));
    auto* visitor = target.parts.root->GetComponentInChildren<game::UnitHitBoxWeaponVisitor>();
    engine::RaycastHit hit;
    // In front of the target and off its axis: the body stands at z = 4, so a mark at this point
    // cannot be mistaken for one at the body.
    hit.point = {0.3f, 1.2f, 3.6f};
    hit.normal = {0, 0, -1};

    flame.Accept(visitor, hit);
    SceneObject* first = world->FindObject("mark");
    ASSERT_NE(first, nullptr);
    // Several objects share the name; the pooled copy is the active one under the pool parent.
    const auto copies = world->FindObjectsOfType<engine::Transform>();
    std::vector<Vector3> marks;
    for (engine::Transform* t : copies)
        if (t->GetName() == "mark" && t->GetSceneObject().ActiveInHierarchy()) marks.push_back(t->Position());
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR((marks[0] - Vector3{0, 0.5f, 4}).magnitude(), 0.0f, 1e-4f) << "at the body, not the ray's point";
    EXPECT_EQ(target.parts.health->Health(), 75);

    // The shooter must hold the pistol before it delivers a hit, just as it held the flamethrower
    // above.
    shooter.container->SetWeapon(WeaponOf(pistol));
    pistol.Accept(visitor, hit);
    marks.clear();
    for (engine::Transform* t : world->FindObjectsOfType<engine::Transform>())
        if (t->GetName() == "mark" && t->GetSceneObject().ActiveInHierarchy()) marks.push_back(t->Position());
    ASSERT_EQ(marks.size(), 2u);
    // The flame's mark is still active, and the search promises no order, so either entry may be
    // the new one.
    EXPECT_TRUE(marks[0] == hit.point || marks[1] == hit.point);
    EXPECT_EQ(target.parts.health->Health(), 50);
}

TEST_F(HitTest, HitBoxesGoOffWithDeathAndComeBackWithARespawn) {
    ArmedUnit unit = Armed<EnemyUnit>("unit", Vector3::zero(), 10);
    unit.parts.root->SetActive(true);
    Step();
    auto* box = unit.parts.root->GetComponentInChildren<game::UnitHitBoxWeaponVisitor>();
    unit.parts.health->SetHealth(0);
    // No frame passes in between: the box is switched off within the SetHealth call, and switched
    // on again within DecideSpawnMethod below.
    EXPECT_FALSE(box->hitBox->IsEnabled());
    unit.parts.respawn->alreadySpawnedByFactory = true;
    unit.parts.respawn->DecideSpawnMethod();
    EXPECT_TRUE(box->hitBox->IsEnabled());
}

TEST_F(HitTest, BurningLastsItsDurationFromTheLatestBurnAndDealsNoDamage) {
    game::ItemHitBox& item = Item({0, 0, 0});
    item.PerformBurning();
    EXPECT_TRUE(item.burningEffect->IsPlaying());
    Seconds(2.0f);
    // Burning again at 2.0 s does not restart the clock. The item still burns at 4.9 s and is out
    // at 5.1 s, only 3.1 s after this call.
    item.PerformBurning();
    Seconds(2.9f);
    EXPECT_TRUE(item.InBurning());
    Seconds(0.2f);
    EXPECT_FALSE(item.InBurning()) << "5 s from the first burn";
    EXPECT_FALSE(item.burningEffect->IsPlaying());
    // With the flag off, a call to PerformBurning has no effect.
    item.canBurn = false;
    item.PerformBurning();
    EXPECT_FALSE(item.InBurning());
}

// A rocket launcher in the player's hands, aimed along +Z at whatever the scanners see.
class RocketTest : public HitTest {
protected:
    // Builds the rocket completely before it becomes a template, since the launcher fires copies
    // of it. The weapon is installed last, when its muzzle, force and bullet are set.
    void SetUp() override {
        HitTest::SetUp();
        player = Armed<PlayerUnit>("player", Vector3::zero());
        player.parts.root->SetActive(true);
        player.driver()->DisableComponent();
        preset.weaponStateType = game::WeaponStateType::Handed;
        preset.damage = 30;
        launcher = &MakeWeapon<game::RocketLauncher>(preset, "launcher");
        SceneObject& muzzle = SceneObject::Create("muzzle", &launcher->GetSceneObject());
        muzzle.GetTransform().SetLocalPosition({0, 1.0f, 0.8f});
        launcher->projectileSpawnPoint = &muzzle.GetTransform();
        launcher->searchType = game::SearchType::QRay;
        launcher->forceMode = engine::ForceMode::VelocityChange;
        // As a velocity change this means 20 m/s whatever the mass. The roughly 7 m to an enemy at
        // z = 8 take about 0.36 s, within the 0.6 s the tests wait.
        launcher->forcePower = 20.0f;
        SceneObject& rocket = SceneObject::Create("rocket");
        rocket.SetLayer(3);
        rocket.AddComponent<engine::SphereCollider>().radius = 0.1f;
        auto& body = rocket.AddComponent<engine::Rigidbody>();
        // Keeps the flight level, so the rocket meets what the launcher aimed at.
        body.useGravity = false;
        auto& bullet = rocket.AddComponent<game::RocketBullet>();
        bullet.rigidbody = &body;
        bullet.overlapSettings.unitRoot = &rocket.GetTransform();
        bullet.overlapSettings.overlapType = game::OverlapType::Sphere;
        bullet.overlapSettings.sphereRadius = 2.5f;
        bullet.overlapSettings.searchLayer = gametest::kUnitsMask;
        rocketTemplate = std::make_unique<CodeTemplate>(rocket);
        launcher->bulletRigidbody = rocketTemplate->ref;
        player.container->SetWeapon(WeaponOf(*launcher));
        Step(2);
    }
    // The rocket that the copies are made from, for tests that need its blast settings without
    // firing.
    game::RocketBullet& Prototype() { return *rocketTemplate->asset.Prototype()->GetComponent<game::RocketBullet>(); }

    ArmedUnit player;
    game::WeaponPreset preset;
    game::RocketLauncher* launcher = nullptr;
    std::unique_ptr<CodeTemplate> rocketTemplate;
};

// The barrel stands 1.2 m beside the enemy, inside the 2.5 m blast, while the player is about 8 m
// away and outside it. One blast of 30 takes the enemy from 100 to 70; a direct hit on top would
// leave 40.
TEST_F(RocketTest, ARocketExplodesOnContactDamagingEachHitBoxInTheBlastOnceAndSettingItemsBurning) {
    ArmedUnit enemy = Armed<EnemyUnit>("enemy", {0, 0, 8});
    enemy.parts.root->SetActive(true);
    game::ItemHitBox& barrel = Item({1.2f, 1, 8});
    Step(2);

    launcher->TryPerformAttack();
    EXPECT_EQ(world->FindObjectsOfType<game::RocketBullet>().size(), 1u) << "one rocket in flight";
    Seconds(0.6f);
    EXPECT_EQ(enemy.parts.health->Health(), 70) << "the explosion's damage only, not a second direct hit";
    EXPECT_TRUE(barrel.InBurning());
    EXPECT_EQ(player.parts.health->Health(), 100);
    EXPECT_TRUE(world->FindObjectsOfType<game::RocketBullet>().empty()) << "the rocket is gone after its impact";
}

// What fired a rocket goes while the rocket flies.
class RocketInFlightTest : public RocketTest {
protected:
    // Fires at an enemy 8 m ahead, destroys `gone` a frame later and lets the rocket land.
    void FireThenDestroy(SceneObject& gone) {
        enemy = Armed<EnemyUnit>("enemy", {0, 0, 8});
        enemy.parts.root->SetActive(true);
        Step(2);
        launcher->TryPerformAttack();
        ASSERT_EQ(world->FindObjectsOfType<game::RocketBullet>().size(), 1u);
        // One frame gets the rocket going while it is still far from the enemy.
        Step();
        world->DestroyImmediate(&gone);
        Seconds(0.6f);
        ASSERT_TRUE(world->FindObjectsOfType<game::RocketBullet>().empty()) << "the rocket has landed";
    }
    ArmedUnit enemy;
};

TEST_F(RocketInFlightTest, StillDealsItsDamageWhenItsLauncherIsGone) {
    FireThenDestroy(launcher->GetSceneObject());
    EXPECT_EQ(enemy.parts.health->Health(), 70);
}

TEST_F(RocketInFlightTest, StillDealsItsDamageWhenTheUnitThatFiredItIsGone) {
    FireThenDestroy(*player.parts.root);
    EXPECT_EQ(enemy.parts.health->Health(), 70);
    // The damage counts even though its sender no longer exists; only the attacker entry stays
    // empty.
    EXPECT_EQ(enemy.parts.health->lastAttacker.Get(), nullptr) << "no attacker is left to record";
}

// The rocket is placed 1 m in front of the player and set off by hand, so flight and contact play
// no part. The barrel burns in both cases, which shows that the flag spares the sender alone.
TEST_F(RocketTest, TheSendersFlagDecidesWhetherItsOwnBlastHurtsIt) {
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore ? "ignoring the sender" : "hurting the sender");
        // Each case starts from full health, so that the expected 100 or 70 does not depend on the
        // case before it.
        player.parts.health->SetHealth(100);
        SceneObject& rocket = SceneObject::Create("blast test");
        rocket.GetTransform().SetPosition({0, 1, 1});
        auto& bullet = rocket.AddComponent<game::RocketBullet>();
        bullet.overlapSettings = Prototype().overlapSettings;
        // The copied settings still point at the prototype's transform; the blast has to be
        // centred on this rocket instead.
        bullet.overlapSettings.unitRoot = &rocket.GetTransform();
        bullet.ignoreSenderDamage = ignore;
        // Must come before the explosion, as it tells the rocket who sent it and with which
        // weapon.
        bullet.Launch(*player.parts.unit, *launcher);
        game::ItemHitBox& barrel = Item({1, 1, 1});

        bullet.ExplosiveVisit();
        EXPECT_EQ(player.parts.health->Health(), ignore ? 100 : 70);
        EXPECT_TRUE(barrel.InBurning());
        // Removes this case's rocket and barrel, so that the next blast meets only its own.
        world->DestroyImmediate(&rocket);
        world->DestroyImmediate(&barrel.GetSceneObject());
    }
}

}  // namespace
