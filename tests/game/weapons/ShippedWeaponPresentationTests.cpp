// The weapons as they ship carry their presentation: each one's attack that takes effect sounds its clip, shows
// its particles and drives its animator, and the player's shots shake the camera.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/effects/ParticleEffect.h"
#include "game/camera/CameraShaker.h"
#include "game/frame/Refs.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/CombatTestSupport.h"
#include "game/pools/TarnPool.h"
#include "game/weapons/SpawnParticleOnWeaponAttackHit.h"
#include "game/weapons/WeaponAttackVisualFeedback.h"
#include "game/weapons/attacks/WeaponRaycastAttack.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The fixture loads the real content and adds what a shot reaches outside the weapon: a haptics
// recorder and a camera that can shake.
class ShippedWeaponPresentationTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        contenttest::UseContent(contenttest::RealContentDir().string());
        platform::Services::InstallHaptics(&haptics);
        // The player's camera, as the start-up registers it, for the shots to shake.
        SceneObject& vcamObject = SceneObject::Create("Virtual Camera");
        // The object stays inactive while its parts are added, so that they wake together once it
        // is complete.
        vcamObject.SetActive(false);
        auto& vcam = vcamObject.AddComponent<engine::VirtualCamera>();
        shaker = &vcamObject.AddComponent<game::CameraShaker>();
        vcamObject.AddComponent<game::TarnCacheInstallMachine>();
        vcamObject.SetActive(true);
        // The camera and its shaker are registered by reference, so code that looks them up finds
        // the pair made for this test.
        game::Refs::InjectAsSingle(&vcam);
        game::Refs::InjectAsSingle(shaker);
    }
    void TearDown() override {
        CombatTest::TearDown();
        // The services hold the address of a fixture member, so it is withdrawn before the fixture
        // is destroyed.
        platform::Services::InstallHaptics(nullptr);
        contenttest::ForgetContent();
    }
    SceneObject& Spawn(const std::string& name) {
        engine::content::ErrorSink errors;
        engine::content::Template* t = engine::content::ContentLibrary::Get().FindTemplate(name, errors);
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        // The function returns a reference and has nothing to return without a template; throwing
        // ends the test before a null pointer is used.
        if (t == nullptr) throw std::runtime_error("no template " + name);
        SceneObject& o = engine::content::Instantiate(*t);
        o.SetActive(true);
        return o;
    }
    // The clips sounding now on `source`, by asset name.
    static std::vector<std::string> ClipsOn(const engine::AudioSource& source) {
        std::vector<std::string> out;
        // Voices are matched by the address of their source, and one without a clip is passed over
        // because it has no name to report.
        for (const auto& v : engine::AudioSystem::Get().Voices())
            if (v.source.Get() == &source && v.clip) out.push_back(v.clip->GetName());
        return out;
    }

    platform::RecordingHaptics haptics;
    game::CameraShaker* shaker = nullptr;
};

// Each row of the table builds a fresh pair of units, fires one attack by hand and follows it from
// the start of the animation to the sound, the particles and the shake after the wind-up.
TEST_F(ShippedWeaponPresentationTest, EveryWeaponsEffectiveAttackSoundsItsClipShowsItsEffectAndPlaysItsShot) {
    struct Case {
        const char* weapon;
        const char* clip;
        bool loop;
        bool particles;
    };
    const Case cases[] = {
        {"Knife", "KnifeSwish", false, false},
        {"Pistol", "PistolShot", false, true},
        {"SubmachineGun", "SubmachineGunShot", false, true},
        {"Shotgun", "ShotgunShot", false, true},
        {"AssaultRifle", "AssaultRifleShot", false, true},
        {"SniperRifle", "SniperRifleShot", false, true},
        {"Flamethrower", "FlamethrowerLoop", true, true},
        {"RocketLauncher", "RocketLaunch", false, true},
        {"EnemyPistol", "PistolShot", false, true},  // the enemies' own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        gametest::ArmedUnit player = Armed<game::PlayerUnit>(std::string("player with ") + c.weapon, Vector3::zero());
        // The enemy stands 1.2 m ahead, near enough for the knife, and its million health keeps it
        // alive through whatever the weapon deals.
        gametest::ArmedUnit enemy = Armed<game::EnemyUnit>(std::string("enemy of ") + c.weapon, {0, 0, 1.2f}, 1000000);
        // Half a turn about the vertical axis makes the enemy's model face back towards the
        // player.
        enemy.parts.model->GetTransform().SetRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        player.parts.root->SetActive(true);
        enemy.parts.root->SetActive(true);
        auto& weapon = *Spawn(c.weapon).GetComponent<game::Weapon>();
        player.container->SetWeapon(weapon);
        player.driver()->DisableComponent();  // fired by hand below
        // The units and the weapon get a few frames to start and find the target before the attack
        // is asked for.
        Step(3);
        game::WeaponAttack& attack = *weapon.weaponAttack;
        ASSERT_TRUE(attack.CanPerformAttack());
        const engine::AudioSource& source = *weapon.weaponAudio->audioSource;
        const auto* feedback = weapon.GetComponent<game::WeaponAttackVisualFeedback>();
        // The knife is the one row without particles, so the part must be missing there and
        // present in the other rows.
        ASSERT_EQ(feedback != nullptr, c.particles);
        ASSERT_TRUE(ClipsOn(source).empty());
        // The camera must be at rest first, or a shake left from the previous row would pass for
        // this weapon's.
        ASSERT_FALSE(shaker->InShaking());

        attack.TryPerformAttack();
        Step(1);
        const engine::Animator& animator = *weapon.weaponAnimator->AnimatorComponent;
        // One frame into the cross-fade the shot is still the next state and not yet the current
        // one, so the next state is asked.
        EXPECT_EQ(animator.GetNextStateInfo(0).nameHash, game::WeaponAnimator::RegularShot) << "at the start";
        // The wait goes 0.05 s past the wind-up: the attack has taken effect, while a short clip
        // is still sounding.
        Seconds(weapon.Preset().delayUntilPerformAttack + 0.05f);
        EXPECT_EQ(ClipsOn(source), std::vector<std::string>{c.clip});
        EXPECT_EQ(source.loop, c.loop);
        if (feedback != nullptr) {
            EXPECT_TRUE(feedback->particleEffect->IsAlive());
            EXPECT_EQ(feedback->loopParticle, c.loop);
        }
        EXPECT_TRUE(shaker->InShaking()) << "the player's shot shakes the camera";

        // Both units go before the next row, so they can neither be hit nor block a later weapon's
        // attack.
        for (SceneObject* unit : {player.parts.root, enemy.parts.root}) world->Destroy(unit);
        Seconds(1.0f);  // the shake dies down before the next weapon's
    }
}

TEST_F(ShippedWeaponPresentationTest, TheExplosionSoundsEveryTimeItIsHandedOut) {
    SceneObject& blast = Spawn("Explosion");
    const auto& source = *blast.GetComponent<engine::AudioSource>();
    EXPECT_EQ(ClipsOn(source), std::vector<std::string>{"RocketExplosion"});
    blast.SetActive(false);
    blast.SetActive(true);
    // Exactly one voice is expected after switching the blast off and on, so the earlier one must
    // not go on sounding beside the new one.
    EXPECT_EQ(ClipsOn(source), std::vector<std::string>{"RocketExplosion"});
}

TEST_F(ShippedWeaponPresentationTest, ARayThatMeetsAWallLeavesAPuffThereWhichGoesBackToThePool) {
    game::WeaponPreset preset;
    preset.weaponStateType = game::WeaponStateType::Handed;
    gametest::ArmedUnit player = Armed<game::PlayerUnit>("player", Vector3::zero());
    player.parts.root->SetActive(true);
    SceneObject& wall = SceneObject::Create("wall");
    wall.GetTransform().SetPosition({0, 1.3f, 5});
    auto& box = wall.AddComponent<engine::BoxCollider>();
    // The wall is 6 m wide and high around a centre at 1.3 m, so a ray fired forward at weapon
    // height meets it, and its 1 m depth puts the near face at 4.5 m.
    box.size = {6, 6, 1};
    box.RefreshShape();
    // A raycast weapon kind, as a designer could build one.
    struct Raycaster final : game::WeaponRaycastAttackBaseBehaviour {
        // The visitor hook is empty because only the mark left at the hit point matters here, not
        // damage.
        void Accept(game::IWeaponVisitor* /*visitor*/, const engine::RaycastHit& /*hit*/) override {}
    };
    auto& attack = MakeWeapon<Raycaster>(preset);
    attack.rayRange = 10.0f;
    auto& marks = attack.GetSceneObject().AddComponent<game::SpawnParticleOnWeaponAttackHit>();
    // The part is switched off until its attack and its decal are set, so that enabling it finds
    // both in place.
    marks.SetEnabled(false);
    marks.raycastAttack = &attack;
    marks.decal.name = "ImpactPuff";
    engine::content::ErrorSink errors;
    marks.decal.ref = engine::content::ContentLibrary::Get().FindTemplate("ImpactPuff", errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    marks.SetEnabled(true);
    player.container->SetWeapon(WeaponOf(attack));
    player.driver()->DisableComponent();
    Step(2);

    attack.TryPerformAttack();
    const auto& pool = game::TarnPool::PoolDictionary()["ImpactPuff"];
    // The size is asserted first because the next line takes the front element, which an empty
    // pool does not have. No frame has passed since the attack, so the puff is spawned within that
    // call.
    ASSERT_EQ(pool.size(), 1u);
    SceneObject& puff = *pool.front();
    EXPECT_TRUE(puff.ActiveInHierarchy());
    EXPECT_NEAR(puff.GetTransform().Position().z, 4.5f, 1e-3f) << "at the wall's face";
    // The dot product of two unit vectors is 1 only when they point the same way; the face that
    // was hit looks back along -Z.
    EXPECT_NEAR(Vector3::Dot(puff.GetTransform().Forward(), {0, 0, -1}), 1.0f, 1e-3f) << "along its normal";
    EXPECT_TRUE(puff.GetComponent<engine::ParticleEffect>()->IsPlaying());
    // The puff has 0.7 s to play out; afterwards it must be inactive but not destroyed, since it
    // is reused.
    Seconds(0.7f);
    EXPECT_FALSE(puff.ActiveInHierarchy()) << "back in the pool, free for the next shot";
}

}  // namespace
