/*
 * Fires weapons in a small simulated world and checks when an attack starts, lands and recovers,
 * what it hits and what cuts it short. Duel sets up the two units and the weapon; where the
 * player's driver is then switched off, the test pulls the trigger itself, so no other shot can
 * disturb the count. Record turns attack and damage events into entries of the shared `calls`
 * list, which lets a test compare their order. Time moves only through Step and Seconds, and the
 * waits are chosen to end just short of a delay or just past it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "game/weapons/attacks/WeaponRaycastAttack.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::EnemyUnit;
using game::PlayerUnit;
using gametest::ArmedUnit;

// Fixture for a fight between two units. The `calls` list that Record fills is inherited, so a
// test that runs several cases must clear it between them.
class FiringTest : public gametest::CombatTest {
protected:
    // The player at the origin holding `attack`'s weapon, an enemy straight ahead; both installed.
    template <typename Attack>
    Attack& Duel(game::WeaponPreset& preset, float enemyDistance = 6.0f) {
        // The units are activated before the weapon is made and installed. The enemy starts with
        // 60 health, the figure the tests count down from: hits of 25 leave 35, then 10, then 0.
        player = Armed<PlayerUnit>("player", Vector3::zero());
        enemy = Armed<EnemyUnit>("enemy", {0, 0, enemyDistance}, 60);
        // Half a turn about the up axis makes the enemy's model look back along -Z at the player.
        enemy.parts.model->GetTransform().SetRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        player.parts.root->SetActive(true);
        enemy.parts.root->SetActive(true);
        Attack& attack = MakeWeapon<Attack>(preset, "player weapon");
        player.container->SetWeapon(WeaponOf(attack));
        return attack;
    }
    // Needs Duel to have run first, because the damage entry comes from the current enemy. Another
    // Duel call replaces that enemy, so the new pair has to be recorded afresh.
    void Record(game::WeaponAttack& attack) {
        attack.OnAttackStarted.Subscribe([this] { calls.push_back("started"); });
        attack.OnAttackPerformed.Subscribe([this] { calls.push_back("performed"); });
        attack.OnAttackDisposed.Subscribe([this] { calls.push_back("disposed"); });
        enemy.parts.damageable->OnDamageApplied.Subscribe([this](int d) { calls.push_back("damage " + std::to_string(d)); });
    }

    ArmedUnit player, enemy;
};

// Measured from the trigger, the wind-up ends at 0.2 s and the recovery at 0.7 s. The checks fall
// at 0.19, 0.22, 0.67 and 0.74 s, one on each side of both limits.
TEST_F(FiringTest, APistolHitsAfterItsWindUpAndStaysBusyThroughItsRecovery) {
    game::WeaponPreset pistol;
    pistol.weaponStateType = game::WeaponStateType::Handed;
    pistol.damage = 25;
    pistol.delayUntilPerformAttack = 0.2f;
    pistol.delayUntilEndAttack = 0.5f;
    game::Pistol& attack = Duel<game::Pistol>(pistol);
    player.driver()->DisableComponent();  // fired by hand below
    Record(attack);
    Step(3);  // the scanners store their first hits; the attack finds the owner's scanners
    int kills = 0;
    player.parts.attack->OnKillPerformed.Subscribe([&] { ++kills; });

    attack.TryPerformAttack();
    // The start is announced and the weapon locked inside the call itself, although the hit is
    // still 0.2 s away.
    EXPECT_EQ(calls, (gametest::Calls{"started"}));
    EXPECT_FALSE(attack.allowShooting);
    Seconds(0.19f);
    EXPECT_EQ(enemy.parts.health->Health(), 60) << "nothing lands during the wind-up";
    Seconds(0.03f);
    EXPECT_EQ(calls, (gametest::Calls{"started", "performed", "damage 25"}));
    EXPECT_EQ(enemy.parts.health->lastAttacker.Get(), player.parts.root);
    Seconds(0.45f);
    EXPECT_FALSE(attack.allowShooting) << "recovering";
    Seconds(0.07f);
    EXPECT_TRUE(attack.allowShooting);

    attack.TryPerformAttack();
    Seconds(0.25f);
    // The second hit has left 10 health. Unlocking by hand lets the third shot start at once
    // instead of after another 0.5 s.
    attack.allowShooting = true;  // skip the recovery
    attack.TryPerformAttack();
    Seconds(0.25f);
    // The third hit of 25 exceeds the 10 health left: health stops at 0 rather than going to -15,
    // and the kill is reported once.
    EXPECT_EQ(enemy.parts.health->Health(), 0);
    EXPECT_EQ(kills, 1);
}

// With no delay set, the whole attack runs within TryPerformAttack. It finds no target and is
// disposed before the call raises "started", so a listener cannot rely on "started" coming first.
TEST_F(FiringTest, AScannerAttackWithoutAHitEndsInsideTheCallWhenItHasNoWindUp) {
    game::WeaponPreset pistol;
    pistol.weaponStateType = game::WeaponStateType::Handed;
    pistol.damage = 25;
    game::Pistol& attack = Duel<game::Pistol>(pistol);
    player.driver()->DisableComponent();
    Record(attack);
    // Moved before the steps below, so that the scanners' stored hits no longer hold the enemy
    // when the trigger is pulled.
    enemy.parts.root->GetTransform().SetPosition({30, 0, 0});  // out of sight
    Step(3);

    attack.TryPerformAttack();
    EXPECT_EQ(calls, (gametest::Calls{"disposed", "started"}));
    EXPECT_TRUE(attack.allowShooting);
}

// A visitor that is no unit hit box: a scene item, as the scanners see it.
class ItemProbe final : public engine::Component, public game::IWeaponVisitor {
public:
    void Visit(game::Unit&, game::WeaponMeleeOverlap&) override { ++visits; }
    void Visit(game::Unit&, game::WeaponFirearmsQRay&, const engine::RaycastHit&) override { ++visits; }
    void Visit(const game::ProjectileVariant&) override { ++visits; }
    void Visit(game::Unit&, game::WeaponFlamethrower&) override { ++visits; }
    // One counter for the four overloads, so a zero rules out a visit from each of these weapon
    // families.
    int visits = 0;
};

// Both modes must give the same result: the attack looks at the first stored hit, finds no unit
// there and does not go on to the enemy, which the other scanner can see.
TEST_F(FiringTest, OnlyTheFirstStoredHitCountsAndAnItemThereSpoilsTheShot) {
    for (const auto mode : {game::QRayAttackMode::UseOnlyOneHitFromArray, game::QRayAttackMode::HandleAllHits}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The second pass reuses these names, so what the first pass left is removed before a new
        // pair is built. In the first pass the lookups find nothing, hence the null check.
        for (const char* n : {"player", "enemy", "player weapon", "crate"})
            if (SceneObject* o = world->FindObject(n)) world->DestroyImmediate(o);
        game::WeaponPreset pistol;
        pistol.weaponStateType = game::WeaponStateType::Handed;
        pistol.damage = 5;
        game::Pistol& attack = Duel<game::Pistol>(pistol);
        attack.qRayAttackMode = mode;
        player.driver()->DisableComponent();
        // A second scanner, first in the array, looks at a crate to the side.
        SceneObject& side = SceneObject::Create("side scanner", player.parts.model);
        side.GetTransform().SetLocalPosition({0, 1.0f, 0});
        // A quarter turn about the up axis points this scanner along +X, where the crate stands 4
        // m away, well within its range of 10.
        side.GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::up()));
        game::QRay& sideRay = side.AddComponent<game::QRay>();
        sideRay._distance = 10.0f;
        side.AddComponent<game::TarnCacheInstallMachine>();
        // The position in the array is the point of the test: put at the front, the side scanner's
        // hit comes before the one on the enemy.
        player.scanners->qRays.insert(player.scanners->qRays.begin(), &sideRay);
        SceneObject& crate = SceneObject::Create("crate");
        crate.SetLayer(gametest::kUnitsLayer);
        crate.GetTransform().SetPosition({4, 1, 0});
        crate.AddComponent<engine::BoxCollider>();
        ItemProbe& item = crate.AddComponent<ItemProbe>();
        Step(3);
        // Without a stored hit on the side, the checks below would prove nothing about items, so
        // the test stops here.
        ASSERT_TRUE(sideRay.IsHit());

        attack.TryPerformAttack();
        Step(2);
        EXPECT_EQ(enemy.parts.health->Health(), 60);
        EXPECT_EQ(item.visits, 0) << "scanner attacks never visit items";
    }
}

// The driver stays enabled here, since its own timing is what is being measured.
TEST_F(FiringTest, TheDriverChecksEveryDelayAndStartsNothingOnceTheMatchIsOver) {
    game::WeaponPreset pistol;
    pistol.weaponStateType = game::WeaponStateType::Handed;
    pistol.damage = 1;
    game::Pistol& attack = Duel<game::Pistol>(pistol);
    int meleeStarts = 0, handedStarts = 0, started = 0;
    player.parts.attack->OnMeleeAttackStarted.Subscribe([&] { ++meleeStarts; });
    player.parts.attack->OnProjectileAttackStarted.Subscribe([&] { ++handedStarts; });
    attack.OnAttackStarted.Subscribe([&] { ++started; });
    player.driver()->checkForAttackDelay = 0.1f;
    Step(3, 0.03f);
    // Counting from here leaves out shots from the first three frames. As one frame in four
    // triggers, twelve frames hold exactly three shots wherever the cycle stands.
    const int before = started;
    Step(12, 0.03f);
    EXPECT_EQ(started - before, 3) << "0.03, 0.06, 0.09, then 0.12 triggers: every fourth frame";
    EXPECT_EQ(meleeStarts, 0);
    EXPECT_EQ(handedStarts, started) << "a two-handed weapon raises the projectile start";

    // The driver's delay keeps running out during the 20 frames that follow, 0.6 s in all, so an
    // unchanged count shows that the match state holds it back.
    machine->Push<game::WinState>();
    const int atWin = started;
    Step(20, 0.03f);
    EXPECT_EQ(started, atWin);
}

TEST_F(FiringTest, ADeadUnitsDriverStopsAttacking) {
    game::WeaponPreset pistol;
    pistol.weaponStateType = game::WeaponStateType::Handed;
    game::Pistol& attack = Duel<game::Pistol>(pistol);
    int started = 0;
    attack.OnAttackStarted.Subscribe([&] { ++started; });
    Step(5);
    // Shows that the driver was really firing; otherwise an unchanged count after the death would
    // mean nothing.
    ASSERT_GT(started, 0);
    player.parts.health->SetHealth(0);
    const int atDeath = started;
    Step(10);
    EXPECT_EQ(started, atDeath);
    EXPECT_FALSE(player.driver()->IsEnabled());
}

// Each visit costs 1 health, so the health lost equals the number of colliders visited. The second
// half checks that the targets are looked up when the wind-up ends, not when the attack starts.
TEST_F(FiringTest, AKnifeVisitsAtMostTenCollidersAndMissesATargetThatLeftDuringTheWindUp) {
    game::WeaponPreset knife;
    knife.weaponStateType = game::WeaponStateType::Melee;
    knife.damage = 1;
    knife.delayUntilPerformAttack = 0.1f;
    knife.delayUntilEndAttack = 0.3f;
    game::Knife& attack = Duel<game::Knife>(knife, 1.2f);
    player.driver()->DisableComponent();
    attack.overlapSettings.overlapType = game::OverlapType::Box;
    attack.overlapSettings.boxSize = {3, 2, 2};
    attack.overlapSettings.positionOffset = {0, 1, 1.5f};  // clear of the own body
    // Eleven more hit boxes of the enemy in the box: twelve colliders in all.
    for (int i = 0; i < 11; ++i) HitBox(enemy.parts, {0.1f * static_cast<float>(i) - 0.5f, 1.0f, 0});
    Record(attack);
    Step(2);
    ASSERT_TRUE(attack.CanPerformAttack());

    attack.TryPerformAttack();
    Seconds(0.12f);
    EXPECT_EQ(enemy.parts.health->Health(), 50) << "ten of the twelve colliders are visited, once each";

    // Brings the time to 0.42 s after the trigger, past the 0.1 s wind-up plus 0.3 s recovery, so
    // the next attack is allowed to start.
    Seconds(0.3f);
    calls.clear();
    attack.TryPerformAttack();
    // The enemy leaves after the start but before the 0.1 s wind-up is over.
    enemy.parts.root->GetTransform().SetPosition({0, 0, 9});
    Seconds(0.12f);
    EXPECT_EQ(enemy.parts.health->Health(), 50);
    EXPECT_FALSE(attack.allowShooting) << "the recovery is waited whether or not anything was hit";
    Seconds(0.32f);
    // A miss raises no "performed". The end is still reported, once the recovery is over at 0.4 s.
    EXPECT_EQ(calls, (gametest::Calls{"started", "disposed"}));
    EXPECT_TRUE(attack.allowShooting);
}

// Death comes right after the trigger, with the full 0.2 s wind-up still to run. The two families
// differ only in the events they raise: both spare the enemy and both leave the weapon unlocked.
TEST_F(FiringTest, AnOwnerDyingDuringTheWindUpHitsNothingAndOnlyTheKnifeReportsTheEnd) {
    struct Case {
        const char* family;
        // Whether this family still raises "disposed" when its owner dies before the hit.
        bool disposes;
    };
    for (const Case c : {Case{"knife", true}, Case{"pistol", false}}) {
        SCOPED_TRACE(c.family);
        calls.clear();
        for (const char* n : {"player", "enemy", "player weapon"})
            if (SceneObject* o = world->FindObject(n)) world->DestroyImmediate(o);
        game::WeaponPreset preset;
        preset.damage = 5;
        preset.delayUntilPerformAttack = 0.2f;
        game::WeaponAttack* attack = nullptr;
        if (std::string(c.family) == "knife") {
            auto& knife = Duel<game::Knife>(preset, 1.2f);
            knife.overlapSettings.boxSize = {2, 2, 2};
            knife.overlapSettings.positionOffset = {0, 1, 1.2f};
            attack = &knife;
        } else {
            preset.weaponStateType = game::WeaponStateType::Handed;
            attack = &Duel<game::Pistol>(preset, 1.2f);
        }
        player.driver()->DisableComponent();
        Record(*attack);
        Step(3);
        attack->TryPerformAttack();
        player.parts.health->SetHealth(0);
        Seconds(0.25f);
        EXPECT_EQ(enemy.parts.health->Health(), 60);
        const gametest::Calls expected = c.disposes ? gametest::Calls{"started", "disposed"} : gametest::Calls{"started"};
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(attack->allowShooting);
    }
}

// The old pistol's routine is still in its 0.2 s wind-up when the container receives another
// weapon. The 0.5 s wait carries it past the moment it would have fired.
TEST_F(FiringTest, ARoutineWaitingWhenItsWeaponIsReplacedEndsQuietly) {
    game::WeaponPreset pistol;
    pistol.weaponStateType = game::WeaponStateType::Handed;
    pistol.delayUntilPerformAttack = 0.2f;
    game::Pistol& attack = Duel<game::Pistol>(pistol);
    player.driver()->DisableComponent();
    Step(3);
    attack.TryPerformAttack();
    game::Pistol& next = MakeWeapon<game::Pistol>(pistol, "next weapon");
    player.container->SetWeapon(WeaponOf(next));
    // Created after the swap, so it captures what is logged while the old routine runs out.
    engine::CapturingSink log;
    Seconds(0.5f);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_EQ(enemy.parts.health->Health(), 60);
}

TEST_F(FiringTest, RaycastRaysFanOutWithSpreadAndCountItemsAsTargets) {
    game::WeaponPreset preset;
    preset.weaponStateType = game::WeaponStateType::Handed;
    player = Armed<PlayerUnit>("player", Vector3::zero());
    player.parts.root->SetActive(true);
    SceneObject& crate = SceneObject::Create("crate");
    crate.GetTransform().SetPosition({0, 1.3f, 5});
    auto& crateBox = crate.AddComponent<engine::BoxCollider>();
    // Six metres wide and high, so that even the widest spread ray still lands on the front face.
    crateBox.size = {6, 6, 1};
    crateBox.RefreshShape();  // resized after it joined the physics world
    ItemProbe& item = crate.AddComponent<ItemProbe>();
    // A raycast weapon kind, as a designer could build one; it notes what its rays delivered.
    struct Raycaster final : game::WeaponRaycastAttackBaseBehaviour {
        // Collects the hits instead of passing them to the visitor, so `visits` plays no part in
        // this test.
        void Accept(game::IWeaponVisitor* visitor, const engine::RaycastHit& hit) override {
            points.push_back(hit.point);
            visitors.push_back(visitor);
        }
        std::vector<Vector3> points;
        std::vector<game::IWeaponVisitor*> visitors;
    };
    auto& attack = MakeWeapon<Raycaster>(preset);
    attack.rayRange = 10.0f;
    attack.hitAmount = 6;
    attack.spread = true;
    attack.spreadAmount = 0.2f;
    player.container->SetWeapon(WeaponOf(attack));
    player.driver()->DisableComponent();
    Step(2);
    std::vector<engine::RaycastHit> desired;
    attack.OnHitIsDesiredTarget.Subscribe([&](const engine::RaycastHit& h) { desired.push_back(h); });

    attack.TryPerformAttack();
    // The rays are cast inside the call because no wind-up is set. Stopping on a wrong count keeps
    // the checks below from running on missing rays.
    ASSERT_EQ(attack.points.size(), 6u);
    for (game::IWeaponVisitor* v : attack.visitors) EXPECT_EQ(v, &item) << "an item counts as a target";
    EXPECT_EQ(desired.size(), 6u);
    float spreadX = 0.0f;
    for (const Vector3& p : attack.points) {
        // The crate is centred at z = 5 and 1 m deep, which puts its near face at 4.5.
        EXPECT_NEAR(p.z, 4.5f, 1e-3f) << "every ray meets the crate's face";
        spreadX = std::max(spreadX, std::fabs(p.x));
    }
    EXPECT_GT(spreadX, 0.01f) << "spread rays leave the straight line";
    // A spread of 0.2 moves a ray sideways by at most 0.2 m per metre forward. Over 5 m, a little
    // more than the way to the face, that gives 1.0 m, plus a small rounding margin.
    EXPECT_LE(spreadX, 0.2f * 5.0f + 1e-3f);
}

}  // namespace
