/*
 * Checks how a weapon is put together and handed to a unit: mounting, installation through the
 * manual setup, the shared ammunition and the arrival of the first weapon. The fixture arms one
 * active player unit and switches its driver off, so that the tests alone decide what happens to
 * the weapon. Weapons are adopted through the unit's container, which sets the owner and the mount
 * before it announces the change. Ammunition lives in a static table by type, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Failure.h"
#include "game/weapons/UnitSetWeaponOnStart.h"
#include "game/weapons/attacks/WeaponKinds.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::WeaponStateType;
using gametest::ArmedUnit;

class WeaponModelTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The counts are static and would otherwise carry over from one test to the next.
        game::WeaponAmmunition::Ammunition.fill(0);
        unit = Armed<game::PlayerUnit>("unit", {3, 0, 0});
        unit.parts.root->SetActive(true);
        unit.driver()->DisableComponent();
    }
    void TearDown() override {
        game::WeaponAmmunition::Ammunition.fill(0);
        CombatTest::TearDown();
    }
    ArmedUnit unit;
};

TEST_F(WeaponModelTest, AdoptedWeaponsSitInTheirStatesMountWithAZeroPoseAndTheOldOneGoes) {
    struct Case {
        WeaponStateType state;
        const char* mount;
    };
    game::WeaponPreset previousPreset;
    game::Pistol& previous = MakeWeapon<game::Pistol>(previousPreset, "previous");
    unit.container->SetWeapon(WeaponOf(previous));
    // The engine's reference turns empty when its object is destroyed, so it can be asked safely
    // after the weapon is gone.
    const engine::Ref<SceneObject> previousObject(&previous.GetSceneObject());
    // The presets live outside the loop because the weapon of the first round is still held when
    // the second one is adopted.
    game::WeaponPreset presets[2];
    for (int i = 0; i < 2; ++i) {
        const Case c = i == 0 ? Case{WeaponStateType::Handed, "two hands"} : Case{WeaponStateType::Melee, "one hand"};
        SCOPED_TRACE(c.mount);
        presets[i].weaponStateType = c.state;
        game::Pistol& attack = MakeWeapon<game::Pistol>(presets[i], c.mount);
        game::Weapon& weapon = WeaponOf(attack);
        // The weapon starts far off and turned by 40 degrees, so a zero pose afterwards can only
        // come from the adoption.
        weapon.GetTransform().SetPositionAndRotation({9, 9, 9}, engine::Quaternion::AngleAxis(40, Vector3::up()));
        std::string seen;
        // The handler notes what a listener sees at the moment of the event: owner and mount must
        // already be in place.
        const auto token = unit.container->OnWeaponChanged.Subscribe([&](game::Weapon* w) {
            seen = (w->OwnerUnit() == unit.parts.unit ? "owner set, " : "no owner, ") +
                   (w->GetTransform().Parent() ? w->GetTransform().Parent()->GetName() : std::string("no mount"));
        });

        unit.container->SetWeapon(weapon);
        // The handler refers to a string of this round, so it must be removed before the round
        // ends.
        unit.container->OnWeaponChanged.Unsubscribe(token);

        engine::Transform* expected = c.state == WeaponStateType::Handed ? unit.twoHands : unit.oneHand;
        EXPECT_EQ(weapon.GetTransform().Parent(), expected);
        EXPECT_EQ(seen, "owner set, " + expected->GetName());
        EXPECT_EQ(weapon.GetTransform().LocalPosition(), Vector3::zero());
        EXPECT_EQ(weapon.GetTransform().LocalRotation(), engine::Quaternion::identity());
        EXPECT_EQ(unit.container->GetWeapon(), &weapon);
        // The replaced weapon is destroyed at the end of the frame, so a frame has to pass before
        // its absence is checked.
        Step();
    }
    EXPECT_FALSE(previousObject) << "adopting a weapon destroys the one held";
}

TEST_F(WeaponModelTest, WeaponsWithoutAManualSetupStayUninstalled) {
    game::WeaponPreset preset;
    game::Pistol& installed = MakeWeapon<game::Pistol>(preset);
    // With a manual setup both the attack and the ammunition know their weapon; the bare object
    // below is the contrast.
    EXPECT_EQ(installed.GetWeapon(), &WeaponOf(installed));
    EXPECT_EQ(WeaponOf(installed).weaponAmmunition->GetWeapon(), &WeaponOf(installed));

    SceneObject& o = SceneObject::Create("bare");
    o.SetActive(false);
    auto& weapon = o.AddComponent<game::Weapon>();
    auto& attack = o.AddComponent<game::Pistol>();
    weapon.weaponSettings.weaponPreset = &preset;
    // The object has a weapon, an attack and a preset when it wakes. Only the manual setup is
    // lacking, so that alone keeps the parts unlinked.
    o.SetActive(true);
    EXPECT_EQ(attack.GetWeapon(), nullptr);
    EXPECT_FALSE(weapon.weaponAttack);
}

TEST_F(WeaponModelTest, AmmunitionIsSharedByTypeClampedAndNeverPartlySpent) {
    game::AmmoPreset bullets;
    bullets.type = game::AmmoType::Bullets;
    bullets.maxAmmo = 120;
    game::WeaponPreset preset;
    game::WeaponAmmunition& a = *WeaponOf(MakeWeapon<game::Pistol>(preset, "a")).weaponAmmunition;
    game::WeaponAmmunition& b = *WeaponOf(MakeWeapon<game::Pistol>(preset, "b")).weaponAmmunition;
    a.ammoPreset = &bullets;
    b.ammoPreset = &bullets;
    std::vector<int> changes;
    a.OnAmmoChanged.Subscribe([&](int v) { changes.push_back(v); });

    // A count above the maximum is cut to it: 500 becomes 120, and the other weapon reads the same
    // number.
    a.SetAmmo(500);
    EXPECT_EQ(b.Ammo(), 120) << "two weapons of one ammunition type share one count";
    a.SetAmmo(-5);
    EXPECT_EQ(a.Ammo(), 0);
    a.AddAmmo(2);
    // Three rounds are asked for and two are there, so nothing is spent and no change is
    // announced; the list below ends with the 2 from AddAmmo.
    a.SpendAmmo(3);
    EXPECT_EQ(a.Ammo(), 2);
    EXPECT_EQ(changes, (std::vector<int>{120, 0, 2}));
    // A negative amount throws, so adding can never take rounds away nor spending give them; the
    // count stays at 2.
    EXPECT_THROW(a.AddAmmo(-1), engine::ArgumentOutOfRange);
    EXPECT_THROW(a.SpendAmmo(-1), engine::ArgumentOutOfRange);
    EXPECT_EQ(game::WeaponAmmunition::Ammunition[static_cast<int>(game::AmmoType::Bullets)], 2);
}

TEST_F(WeaponModelTest, TheFirstWeaponArrivesAFrameAfterTheUnitAppears) {
    game::WeaponPreset preset;
    preset.weaponStateType = WeaponStateType::Handed;
    game::Pistol& prototypeAttack = MakeWeapon<game::Pistol>(preset, "pistol template");
    gametest::CodeTemplate pistol(prototypeAttack.GetSceneObject());
    SceneObject& giver = SceneObject::Create("giver", unit.parts.root);
    // The giver is filled in while inactive, so its start finds both the container and the prefab.
    giver.SetActive(false);
    auto& start = giver.AddComponent<game::UnitSetWeaponOnStart>();
    start.weaponContainer = unit.container;
    start.weaponPrefab = pistol.ref;
    giver.SetActive(true);
    // Activation alone gives nothing yet; the weapon comes with the next frame.
    EXPECT_EQ(unit.container->GetWeapon(), nullptr);

    Step();
    game::Weapon* held = unit.container->GetWeapon();
    ASSERT_NE(held, nullptr);
    // The unit must get another object than the template, which stays free to be copied again.
    EXPECT_NE(&held->GetSceneObject(), &prototypeAttack.GetSceneObject()) << "a copy from the pool";
    EXPECT_EQ(held->OwnerUnit(), unit.parts.unit);
    EXPECT_EQ(held->weaponAttack->GetWeapon(), held) << "the copy installed itself";
    EXPECT_EQ(held->GetTransform().Parent(), unit.twoHands);
}

}  // namespace
