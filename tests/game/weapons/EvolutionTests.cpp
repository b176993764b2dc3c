/*
 * Checks how weapons change through play: a kill raises the holder's weapon to the next available
 * rank, a weapon's aiming zone replaces the unit's scanners, and pickups alter a unit's health,
 * damage or speed. For evolution, a list of weapon templates is registered in Refs, a weapon is
 * put in the unit's container, and a victim is killed repeatedly in the unit's name. The zone
 * tests build on the same fixture, while the pickup tests use real colliders and move a unit into
 * the item. Presets and templates are referred to by pointer and must outlive the weapons made
 * from them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/pools/TarnPool.h"
#include "game/frame/Refs.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "engine/core/Format.h"
#include "game/pickups/UnitItemTrigger.h"
#include "game/weapons/evolution/PaintTriggerZone.h"
#include "game/weapons/evolution/UnitEvolveWeaponOnKill.h"
#include "game/weapons/evolution/UnitInstallTriggerZoneWeapon.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::WeaponType;
using gametest::ArmedUnit;
using gametest::BuildUnit;
using gametest::UnitParts;
using gametest::CodeTemplate;

class EvolutionTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game::TarnPool::Reset();
        unit = Armed<game::PlayerUnit>("unit", Vector3::zero());
        unit.parts.root->SetActive(true);
        unit.driver()->DisableComponent();
        SceneObject& evolver = SceneObject::Create("evolver", unit.parts.root);
        // The evolver listens to the attack's kills, so its references are set before it is
        // activated.
        evolver.SetActive(false);
        auto& evolve = evolver.AddComponent<game::UnitEvolveWeaponOnKill>();
        evolve.unitAttack = unit.parts.attack;
        evolve.weaponContainer = unit.container;
        evolver.SetActive(true);
        // The victim has 1 health and the empty death kind, so its object remains after each kill
        // and can be killed again.
        victim = BuildUnit<game::EnemyUnit>("victim", 1);
        victim.root->SetActive(true);
    }
    void TearDown() override {
        game::TarnPool::Reset();
        CombatTest::TearDown();
    }

    // A weapon template of `rank`; the presets and templates live as long as the test.
    const engine::content::TemplateRef& Rank(WeaponType rank) {
        game::WeaponPreset& preset = presets.emplace_back();
        preset.weaponType = rank;
        preset.weaponStateType = game::WeaponStateType::Handed;
        // MakeWeapon returns an active, installed weapon; wrapping it in a CodeTemplate on the
        // next line switches it off, and it then serves only as a prototype.
        game::Pistol& attack = MakeWeapon<game::Pistol>(preset, "rank " + std::to_string(static_cast<int>(rank)));
        return templates.emplace_back(attack.GetSceneObject()).ref;
    }
    // The list of ranks as given: an absent rank is left out of the list.
    void Ranks(std::initializer_list<std::optional<WeaponType>> ranks) {
        auto& list = container.prefabsOnCurrentTypes;
        for (const auto& rank : ranks) {
            if (!rank) {
                // An absent rank still takes up a position as an empty optional. With Melee,
                // Pistol, nullopt, Shotgun, the Shotgun entry is therefore at index 3, not 2.
                list.emplace_back(std::nullopt);
                continue;
            }
            game::WeaponPrefabsOnCurrentType entry;
            entry.weaponType = *rank;
            entry.weapons.push_back(Rank(*rank));
            list.emplace_back(entry);
        }
        // Registered by address, so the list is the fixture's own member and later changes to it
        // are seen by the evolution code. A test that skips Ranks runs without any registered
        // list.
        game::Refs::InjectAsSingle(&container);
    }
    // Puts a weapon of the given rank straight into the container, without going through
    // evolution. It has its own preset, separate from the one in the template list.
    void Hold(WeaponType rank) {
        game::WeaponPreset& preset = presets.emplace_back();
        preset.weaponType = rank;
        preset.weaponStateType = game::WeaponStateType::Handed;
        unit.container->SetWeapon(WeaponOf(MakeWeapon<game::Pistol>(preset, "held")));
    }
    WeaponType Held() const { return unit.container->GetWeapon()->Preset().weaponType; }
    void Kill() {
        // Health goes back to 1 and the hit deals exactly 1, so every call is one lethal hit
        // credited to the armed unit. It all happens within the call, without a Step.
        victim.health->SetHealth(1);
        victim.death->GetUnit();  // the victim stays installed; only its health comes back
        victim.damageable->ApplyDamage(*unit.parts.unit, 1);
    }

    ArmedUnit unit;
    gametest::UnitParts victim;
    game::WeaponPrefabContainer container;
    // Deques, because growing them does not move existing elements. Weapons point at their
    // presets, and Rank and Zone return references into templates that the tests keep while adding
    // more.
    std::deque<game::WeaponPreset> presets;
    std::deque<CodeTemplate> templates;
};

TEST_F(EvolutionTest, EachKillRaisesTheWeaponOneAvailableRankUpToTheLast) {
    // The positions are 0 Melee, 1 Pistol, 2 empty, 3 Shotgun and 4 AssaultRifle, so from Pistol
    // the next usable entry is two places on.
    Ranks({WeaponType::Melee, WeaponType::Pistol, std::nullopt, WeaponType::Shotgun, WeaponType::AssaultRifle});
    Hold(WeaponType::Pistol);
    std::vector<int> changes;
    // Subscribed after Hold, so the list records only the changes made by kills.
    unit.container->OnWeaponChanged.Subscribe([&](game::Weapon* w) { changes.push_back(int(w->Preset().weaponType)); });

    Kill();
    EXPECT_EQ(Held(), WeaponType::Shotgun) << "the empty rank 2 is passed over";
    Kill();
    EXPECT_EQ(Held(), WeaponType::AssaultRifle);
    Kill();
    EXPECT_EQ(Held(), WeaponType::AssaultRifle) << "the last rank of the list changes nothing";
    // Three kills give two changes: the kill at the last rank does not set the same weapon again,
    // which would have added a second 4.
    EXPECT_EQ(changes, (std::vector<int>{3, 4}));
    // A weapon made by evolution must be bound to its holder just like one set by hand.
    EXPECT_EQ(unit.container->GetWeapon()->OwnerUnit(), unit.parts.unit);
}

TEST_F(EvolutionTest, TwoKillsInOneFrameEvolveTwiceAndAnEmptyRankFails) {
    Ranks({WeaponType::Melee, WeaponType::Pistol, WeaponType::Submachine});
    Hold(WeaponType::Melee);
    // With no Step between the kills, the first evolution must be complete before the second
    // starts: Melee to Pistol, then Pistol to Submachine. Work put off to the next frame would
    // raise the rank once.
    Kill();
    Kill();
    EXPECT_EQ(Held(), WeaponType::Submachine);
    // Destroyed weapons leave the world by the end of a frame, so the count is taken after a Step.
    Step();
    // The three rank prototypes carry a Weapon too, but they are inactive; a count of 1 holds
    // because the search leaves them out.
    EXPECT_EQ(world->FindObjectsOfType<game::Weapon>().size(), 1u) << "each replaced weapon was destroyed";

    // Appended at index 3, right after the held Submachine, so it is the next rank to be tried.
    // Unlike an empty optional, which is passed over, an entry with an empty weapons list makes
    // the evolution throw.
    container.prefabsOnCurrentTypes.emplace_back(game::WeaponPrefabsOnCurrentType{});  // present, but no templates
    EXPECT_THROW(game::UnitWeaponEvolution::Instance()->EvolveWeapon(*unit.container), engine::ArgumentOutOfRange);
    // The failure comes before the held weapon is touched, so the unit does not end up unarmed.
    EXPECT_EQ(Held(), WeaponType::Submachine);
}

// A rocket still in flight when its launcher is put away (the dance at a win, the player's death) may kill: the kill
// counts, but there is no weapon left to evolve or to vibrate with, and nothing went wrong.
TEST_F(EvolutionTest, AKillAfterTheWeaponWasPutAwayChangesNothingAndLogsNoError) {
    Ranks({WeaponType::Melee, WeaponType::Pistol});
    Hold(WeaponType::Melee);
    unit.container->DisposeWeapon();
    Step();
    // The sink is created after the weapon was put away, so it captures only what the kill logs.
    engine::CapturingSink log;
    int kills = 0;
    unit.parts.attack->OnKillPerformed.Subscribe([&] { ++kills; });

    Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(unit.container->GetWeapon(), nullptr) << "no weapon comes back after it was put away";
    // The message after << is evaluated only when the check fails, that is, when there is at least
    // one error, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(EvolutionTest, AKillCreditedToAContainerThatNeverHeldAWeaponFails) {
    Ranks({WeaponType::Melee, WeaponType::Pistol});
    // Unlike a container whose weapon was disposed of, one that has not held any weapon makes the
    // evolution throw. The two cases must stay distinct.
    EXPECT_THROW(game::UnitWeaponEvolution::Instance()->EvolveWeapon(*unit.container), engine::Failure);
}

TEST_F(EvolutionTest, WithoutATemplateListTheFirstEvolutionFailsWithTheRegistrysError) {
    Hold(WeaponType::Melee);
    // A try block is used instead of EXPECT_THROW because the message matters as well as the type:
    // it must be exactly "T".
    try {
        game::UnitWeaponEvolution::Instance()->EvolveWeapon(*unit.container);
        // Reached only if nothing was thrown; without it the test would pass when the evolution
        // quietly succeeded.
        FAIL() << "evolved without a template list";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "T");
    }
}

// An aiming zone template with `rays` scanners 5 long, and the unit's installer wired to its container.
class ZoneTest : public EvolutionTest {
protected:
    const engine::content::TemplateRef& Zone(const std::string& name, int rays) {
        SceneObject& root = SceneObject::Create(name);
        auto& model = root.AddComponent<game::TriggerZoneModel>();
        model.zoneSprite = &root.AddComponent<engine::SpriteRenderer>();
        SceneObject& arrow = SceneObject::Create(name + " arrow", &root);
        model.arrowDirection = &arrow.AddComponent<engine::SpriteRenderer>();
        for (int i = 0; i < rays; ++i) {
            // Each scanner sits on its own child object with its own install machine, so a copied
            // zone brings a full set of rays that install themselves.
            SceneObject& eye = SceneObject::Create(name + " ray", &root);
            eye.AddComponent<game::QRay>()._distance = 5.0f;
            eye.AddComponent<game::TarnCacheInstallMachine>();
        }
        return templates.emplace_back(root).ref;
    }
    game::UnitInstallTriggerZoneWeapon& Installer() {
        SceneObject& o = SceneObject::Create("installer", unit.parts.root);
        o.SetActive(false);
        auto& view = o.AddComponent<game::UnitTriggerZoneViewModel>();
        // The zone is attached under the model, not the unit's root, so it turns with the model.
        view.triggerZoneRoot = &unit.parts.model->GetTransform();
        auto& installer = o.AddComponent<game::UnitInstallTriggerZoneWeapon>();
        installer.unitWeaponAttack = unit.driver();
        installer.weaponContainer = unit.container;
        installer.viewModel = &view;
        installer.qRayContainer = unit.scanners;
        // Stretches the zone's rays: a length of 5 becomes 5 * 2 = 10.
        installer._raysLengthFactor = 2.0f;
        auto& paint = o.AddComponent<game::PaintTriggerZone>();
        // The painter takes its zone from the installer, so it is wired while the object is
        // inactive; both are then in place before the first weapon is set.
        paint.installTrigger = &installer;
        paint.color = {1, 0, 0, 0.5f};
        o.SetActive(true);
        return installer;
    }
    void HoldWithZone(const engine::content::TemplateRef* zone) {
        game::WeaponPreset& preset = presets.emplace_back();
        preset.weaponStateType = game::WeaponStateType::Handed;
        // Without a zone the preset keeps its default, unset template reference, which is the
        // zoneless case.
        if (zone) preset.triggerZonePrefab = *zone;
        unit.container->SetWeapon(WeaponOf(MakeWeapon<game::Pistol>(preset, "held")));
    }
};

TEST_F(ZoneTest, AWeaponsZoneBringsItsScannersStretchedAndPaintedAndAZonelessWeaponKeepsThem) {
    const auto& wide = Zone("wide zone", 3);
    game::UnitInstallTriggerZoneWeapon& installer = Installer();
    // A quarter turn about the up axis points the model's forward from +Z to +X, so a zone that
    // ignored the root's rotation would fail the facing check.
    unit.parts.model->GetTransform().SetRotation(engine::Quaternion::AngleAxis(90, Vector3::up()));
    // Changed before the weapon is set, because the installer hands the driver's delay to the new
    // rays when it installs them.
    unit.driver()->checkForAttackDelay = 0.25f;
    int installed = 0;
    installer.OnZoneInstalled.Subscribe([&](game::TriggerZoneModel*) { ++installed; });

    HoldWithZone(&wide);
    auto* zone = installer.viewModel->currentTriggerZone.Get();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Parent(), &unit.parts.model->GetTransform());
    EXPECT_NEAR(Vector3::Dot(zone->Forward(), {1, 0, 0}), 1.0f, 1e-5f) << "the zone takes the root's facing";
    // The unit started with one scanner of its own; the zone's three replace it and are not added
    // to it.
    ASSERT_EQ(unit.scanners->qRays.size(), 3u);
    for (const auto& ray : unit.scanners->qRays) {
        EXPECT_EQ(ray->Distance(), 10.0f);
        EXPECT_EQ(ray->_searchLayer, unit.driver()->searchLayer);
        EXPECT_EQ(ray->_checkDelay, 0.25f);
    }
    auto* model = zone->GetSceneObject().GetComponent<game::TriggerZoneModel>();
    EXPECT_EQ(model->zoneSprite->color, (engine::Color{1, 0, 0, 0.5f}));
    // Painting colours the zone sprite, while the arrow object ends up switched off.
    EXPECT_FALSE(model->arrowDirection->GetSceneObject().ActiveSelf());

    const engine::Ref<engine::Transform> wideZone(zone);
    // This weapon has no zone template, so the installed zone and its three rays must survive the
    // change.
    HoldWithZone(nullptr);
    Step();
    EXPECT_TRUE(wideZone) << "a weapon without a zone keeps the one there is";
    EXPECT_EQ(unit.scanners->qRays.size(), 3u);

    // Adding another template leaves the earlier reference valid, since the deque does not move
    // its elements.
    const auto& narrow = Zone("narrow zone", 1);
    HoldWithZone(&narrow);
    Step();
    EXPECT_FALSE(wideZone);
    EXPECT_EQ(unit.scanners->qRays.size(), 1u);
    // Two zones were installed by three weapon changes: the zoneless weapon raised no event.
    EXPECT_EQ(installed, 2);
}

class PickupTest : public gametest::CombatTest {
protected:
    template <typename Kind>
    Kind& Pickup(game::ItemParameter parameter, game::ParameterEffect effect, float value) {
        SceneObject& o = SceneObject::Create("pickup");
        // Inactive while being filled in, so the pickup wakes with its parameter, effect and value
        // already set.
        o.SetActive(false);
        o.GetTransform().SetPosition({0, 1, 5});
        // At z = 5 and 2 deep, the box covers z from 4 to 6. A walker at z = 0 reaches only to
        // 0.5, so the two start apart.
        o.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
        Kind& pickup = o.AddComponent<Kind>();
        pickup.itemParameter = parameter;
        pickup.parameterEffect = effect;
        pickup.value = value;
        // The effect starts as an inactive child of the pickup; collecting the item has to detach
        // it and switch it on.
        SceneObject& sparkle = SceneObject::Create("sparkle", &o);
        sparkle.SetActive(false);
        pickup._pickEffect = &sparkle;
        o.SetActive(true);
        return pickup;
    }
    // A unit whose body walks into the pickup at z = 5.
    UnitParts Walker(bool player, int health, int damage = 10) {
        UnitParts p = player ? BuildUnit<game::PlayerUnit>("walker", health, damage)
                             : BuildUnit<game::EnemyUnit>("walker", health, damage);
        p.root->AddComponent<engine::BoxCollider>().size = {1, 2, 1};
        p.root->GetTransform().SetPosition({0, 1, 0});
        p.root->SetActive(true);
        return p;
    }
    void WalkIn(const UnitParts& p) {
        // The first frame runs with the walker still outside, so the move produces a fresh entry
        // into the pickup. The two frames after it give the contact time to be reported and the
        // item to be removed.
        Step();
        p.root->GetTransform().SetPosition({0, 1, 5});
        Step(2);
    }
};

TEST_F(PickupTest, PickupsChangeTheParameterThroughTheUnitsOwnSetters) {
    struct Case {
        game::ItemParameter parameter;
        game::ParameterEffect effect;
        float value;
        int maxHealth, health;
        int expectedHealth, expectedDamage;
    };
    // Worked through: damage 10 * 1.5 = 15; health 7 * 1.5 = 10.5, stored as 10; health 2 - 3 =
    // -1, held at 0; health 10 + 4 = 14, below the maximum of 20. Damage stays at the walker's
    // default of 10 in the health rows.
    const Case cases[] = {
        {game::ItemParameter::Damage, game::ParameterEffect::Multiply, 1.5f, 10, 10, 10, 15},
        {game::ItemParameter::Health, game::ParameterEffect::Multiply, 1.5f, 10, 7, 10, 10},  // 10.5 truncates
        {game::ItemParameter::Health, game::ParameterEffect::Minus, 3.0f, 10, 2, 0, 10},
        {game::ItemParameter::Health, game::ParameterEffect::Add, 4.0f, 20, 10, 14, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.parameter)) + "/" + std::to_string(static_cast<int>(c.effect)));
        // Objects left by the previous case are destroyed by name at once, so the later search for
        // "sparkle" finds this case's own. The null check covers the first pass and a pickup that
        // is already gone.
        for (const char* n : {"walker", "pickup", "sparkle"})
            if (SceneObject* o = world->FindObject(n)) world->DestroyImmediate(o);
        auto& pickup = Pickup<game::AllUnitItemTrigger>(c.parameter, c.effect, c.value);
        // Taken before the walk, because the pickup's object is destroyed by being collected.
        const engine::Ref<SceneObject> pickupObject(&pickup.GetSceneObject());
        int collected = 0;
        pickup.OnItemCollected.Subscribe([&] { ++collected; });
        UnitParts p = Walker(false, c.maxHealth);
        // Set after activation, since the walker starts at its maximum health; 7 of 10, for
        // example, cannot be given to the builder.
        p.health->SetHealth(c.health);
        WalkIn(p);
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(p.health->Health(), c.expectedHealth);
        EXPECT_EQ(p.attack->Damage(), c.expectedDamage);
        EXPECT_FALSE(pickupObject) << "collected once, then gone";
        SceneObject* sparkle = world->FindObject("sparkle");
        ASSERT_NE(sparkle, nullptr);
        EXPECT_TRUE(sparkle->ActiveSelf());
        // The effect must have left the pickup's hierarchy, or it would have been destroyed along
        // with it.
        EXPECT_EQ(sparkle->GetParent(), nullptr);
    }
}

TEST_F(PickupTest, APlayersPickupIgnoresEnemiesAndLabelsShowTheDrawnValue) {
    auto& pickup = Pickup<game::PlayerUnitItemTrigger>(game::ItemParameter::Speed, game::ParameterEffect::Add, 2.0f);
    UnitParts enemy = Walker(false, 10);
    WalkIn(enemy);
    EXPECT_TRUE(pickup.IsAlive());
    // 5 is the builder's default speed; had the pickup worked on the enemy, it would be 5 + 2 = 7.
    EXPECT_EQ(enemy.movable->Speed(), 5.0f);

    // The draw of a value: the ends of the list half as likely as the inner ones.
    std::map<float, int> shown;
    // A fixed seed makes the 4000 draws the same on each run, so the tolerances below cannot fail
    // by chance from one run to the next.
    engine::Random::InitState(7);
    for (int i = 0; i < 4000; ++i) {
        SceneObject& o = SceneObject::Create("drawn");
        o.SetActive(false);
        auto& drawn = o.AddComponent<game::AllUnitItemTrigger>();
        drawn._values = {5, 10, 20};
        SceneObject& labelObject = SceneObject::Create("label", &o);
        auto& label = labelObject.AddComponent<engine::TextLabel>();
        drawn._attachedLabels = {&label};
        drawn._preText = "+";
        drawn._afterText = " hp";
        // The value is drawn on activation, so the list, the labels and both texts must be set
        // before this line.
        o.SetActive(true);
        ++shown[drawn.value];
        if (i == 0) {
            EXPECT_EQ(label.text, "+" + engine::Format("{0}", drawn.value) + " hp");
        }
        // Destroyed at once, so that 4000 objects do not pile up in the world.
        world->DestroyImmediate(&o);
    }
    // The weights 1, 2 and 1 out of 4 give shares of 0.25, 0.5 and 0.25. Over 4000 draws the
    // standard deviation is under 0.01, so 0.04 leaves ample room yet rules out an even split of
    // 0.33 each.
    EXPECT_NEAR(shown[10.0f] / 4000.0, 0.5, 0.04);
    EXPECT_NEAR(shown[5.0f] / 4000.0, 0.25, 0.04);
    EXPECT_NEAR(shown[20.0f] / 4000.0, 0.25, 0.04);
}

}  // namespace
