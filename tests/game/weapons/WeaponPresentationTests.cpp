// A weapon's animation, sound and particles, and the hands on a two-handed weapon: they follow the attack and
// the container's events and only present them.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshRenderer.h"
#include "game/units/UnitHealth.h"
#include "game/units/presentation/HandsInverseKinematicHolder.h"
#include "game/weapons/CombatTestSupport.h"
#include "game/weapons/PlayParticleOnWeaponChanged.h"
#include "game/weapons/UnitSetAnimationStateByWeaponType.h"
#include "game/weapons/WeaponAttackVisualFeedback.h"
#include "game/weapons/attacks/WeaponKinds.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::EnemyUnit;
using game::PlayerUnit;
using gametest::ArmedUnit;

// An attack kind whose firing routine does nothing: only its events are raised, by the test.
struct EventsOnlyAttack final : game::WeaponAttack {
protected:
    // The lone co_return makes this a coroutine that ends at once, so it raises no performed event
    // and deals no damage.
    engine::Task AttackEffect(float /*recovery*/) override { co_return; }
};

// A weapon of attack kind Attack with all its presentation parts, as a weapon template would carry them.
template <typename Attack>
struct Presented {
    // These pointers do not own anything: the parts belong to the weapon's scene object and live
    // as long as it does.
    Attack* attack = nullptr;
    game::WeaponAnimator* animator = nullptr;
    engine::Animator* animatorComponent = nullptr;
    game::WeaponAudio* audio = nullptr;
    engine::AudioSource* source = nullptr;
    game::WeaponAttackVisualFeedback* feedback = nullptr;
    engine::ParticleEffect* effect = nullptr;
    // The weapon is reached through the attack, so this works only once Build has activated the
    // object and the setup has linked the two.
    game::Weapon& weapon() const { return *attack->GetWeapon(); }
};

// The defaults describe a plain single-shot weapon that its attack animates; a test names only
// what differs.
struct Looks {
    bool loop = false;      // the sound and the particles loop while the attacks go on
    bool manual = false;    // the animator is not driven by the attack
    bool canCrossFade = true;
};

class WeaponPresentationTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        shot.SetName("shot");
        // Two seconds are longer than the waits between shots, so a voice that is gone was stopped
        // and did not just run out.
        shot.length = 2.0f;
        controller.AddLayer("Base", 1.0f, "Idle");
        // The state names must match those the weapon animator plays, or the cross-fade would find
        // no target.
        for (const char* state : {"Idle", "Pickup", "RegularShot", "AlternativeShot"}) controller.AddState(state, 1.0f, true);
    }

    template <typename Attack>
    Presented<Attack> Build(game::WeaponPreset& preset, Looks looks = {}) {
        Presented<Attack> p;
        SceneObject& o = SceneObject::Create("weapon");
        // The object stays inactive until all parts refer to each other, because they link up and
        // subscribe when it wakes.
        o.SetActive(false);
        auto& weapon = o.AddComponent<game::Weapon>();
        auto& setup = o.AddComponent<game::WeaponManualSetup>();
        p.attack = &o.AddComponent<Attack>();
        // The manual setup is what lets the weapon install its parts, so each of them is entered
        // here as it is made.
        setup.weaponAttack = p.attack;
        setup.weaponAmmunition = &o.AddComponent<game::WeaponAmmunition>();
        p.source = &o.AddComponent<engine::AudioSource>();
        // The source must stay silent on waking, so that a voice found later comes from an attack.
        p.source->playOnAwake = false;
        p.audio = &o.AddComponent<game::WeaponAudio>();
        p.audio->weaponAttack = p.attack;
        p.audio->audioSource = p.source;
        p.audio->weaponShot = &shot;
        p.audio->playSoundLoop = looks.loop;
        setup.weaponAudio = p.audio;
        SceneObject& animation = SceneObject::Create("animation", &o);
        p.animatorComponent = &animation.AddComponent<engine::Animator>();
        p.animatorComponent->SetController(&controller);
        p.animator = &o.AddComponent<game::WeaponAnimator>();
        p.animator->AnimatorComponent = p.animatorComponent;
        p.animator->manual = looks.manual;
        p.animator->canCrossFade = looks.canCrossFade;
        // Half a second of fading is far more than one frame, so a test can look one frame after
        // the start and still find the transition running.
        p.animator->crossFadeTime = 0.5f;
        setup.weaponAnimator = p.animator;
        SceneObject& muzzle = SceneObject::Create("muzzle", &o);
        p.effect = &muzzle.AddComponent<engine::ParticleEffect>();
        p.effect->playOnAwake = false;
        p.effect->looping = looks.loop;
        p.feedback = &o.AddComponent<game::WeaponAttackVisualFeedback>();
        p.feedback->weaponAttack = p.attack;
        p.feedback->particleEffect = p.effect;
        // The same flag sets the sound, the effect and the feedback part, so the three agree on
        // whether an attack loops.
        p.feedback->loopParticle = looks.loop;
        // The weapon keeps the address of the preset, so the caller's preset must last as long as
        // the weapon is used.
        weapon.weaponSettings.weaponPreset = &preset;
        weapon.weaponSettings.weaponManualSetup = &setup;
        // Waking comes last and runs the installation with everything in place.
        o.SetActive(true);
        return p;
    }

    // The voices of `source`, as the output would play them.
    std::vector<engine::AudioVoice> VoicesOf(const engine::AudioSource& source) const {
        // The voices are copied, so the result is a snapshot: after a step or an event it has to
        // be asked for again.
        std::vector<engine::AudioVoice> out;
        for (const auto& v : engine::AudioSystem::Get().Voices())
            if (v.source.Get() == &source) out.push_back(v);
        return out;
    }

    // The parts keep the addresses of the clip and the controller, so both live in the fixture and
    // not in a function that returns before the weapon is used.
    engine::AudioClip shot;
    engine::AnimatorController controller;
};

TEST_F(WeaponPresentationTest, EveryAttackStartCrossFadesToTheShotUnlessTheAnimatorIsManualOrMayNotCrossFade) {
    struct Case {
        const char* name;
        Looks looks;
        bool shotAnimation;
    };
    for (const Case& c : {Case{"driven", {}, true}, Case{"manual", {.manual = true}, false},
                          Case{"no cross-fade", {.canCrossFade = false}, false}}) {
        SCOPED_TRACE(c.name);
        game::WeaponPreset preset;
        // Each case builds its own weapon, so no transition of the case before can show up here.
        auto p = Build<EventsOnlyAttack>(preset, c.looks);
        Step(1);
        // The animator must rest in its idle state first, or a transition found later might not
        // come from the attack.
        ASSERT_EQ(p.animatorComponent->CurrentStateId(0), game::WeaponAnimator::Idle);

        p.attack->TryPerformAttack();
        Step(1);
        // In the driven case the fade of 0.5 s is one frame old, so the animator is in transition
        // with the shot as its next state. In the other two cases the attack starts as well, but
        // the animator stays where it was.
        EXPECT_EQ(p.animatorComponent->IsInTransition(0), c.shotAnimation);
        EXPECT_EQ(p.animatorComponent->GetNextStateInfo(0).nameHash == game::WeaponAnimator::RegularShot,
                  c.shotAnimation);
    }
}

TEST_F(WeaponPresentationTest, SingleShotsOverlapAndALoopRestartsFromItsBeginning) {
    game::WeaponPreset preset;
    auto shots = Build<EventsOnlyAttack>(preset);
    auto loop = Build<EventsOnlyAttack>(preset, {.loop = true});
    Step(1);
    EXPECT_FALSE(shots.source->loop);
    EXPECT_TRUE(loop.source->loop) << "the source's loop flag follows the part when the engine starts it";

    // The performed event is raised by hand on both weapons, twice and half a second apart, so the
    // only difference lies in how each one answers it.
    for (auto* p : {&shots, &loop}) p->attack->OnAttackPerformed.Invoke();
    Seconds(0.5f);
    for (auto* p : {&shots, &loop}) p->attack->OnAttackPerformed.Invoke();
    Step(1);

    const auto single = VoicesOf(*shots.source);
    // The first shot has 2 s to run and is only about 0.5 s old, so both voices must exist.
    ASSERT_EQ(single.size(), 2u) << "the second shot plays over the first";
    EXPECT_TRUE(single[0].oneShot && single[1].oneShot);
    // The first voice kept its place while the second began: it is past 0.4 s into the clip.
    EXPECT_GT(single[0].position, 0.4);
    const auto looped = VoicesOf(*loop.source);
    ASSERT_EQ(looped.size(), 1u);
    EXPECT_FALSE(looped[0].oneShot);
    EXPECT_EQ(looped[0].clip.Get(), &shot);
    // A loop that merely went on would stand at about 0.5 s; one restarted a frame ago stands near
    // 0.02 s.
    EXPECT_LT(looped[0].position, 0.1) << "a running loop restarts";

    // Disposing acts within the event itself, so the voices are counted without a frame in
    // between.
    for (auto* p : {&shots, &loop}) p->attack->OnAttackDisposed.Invoke();
    EXPECT_EQ(VoicesOf(*shots.source).size(), 2u) << "single shots play out";
    EXPECT_TRUE(VoicesOf(*loop.source).empty());
}

TEST_F(WeaponPresentationTest, AShortEffectPlaysOnEveryShotAndOnlyALoopingOneStopsAtTheDispose) {
    game::WeaponPreset preset;
    auto flash = Build<EventsOnlyAttack>(preset);
    auto flame = Build<EventsOnlyAttack>(preset, {.loop = true});
    Step(1);
    for (auto* p : {&flash, &flame}) {
        // The three events are raised in the order of a real attack: the start shows nothing, the
        // performed event plays the effect, and the dispose stops it only if it loops.
        p->attack->OnAttackStarted.Invoke();
        EXPECT_FALSE(p->effect->IsPlaying()) << "an attack that has not taken effect shows nothing";
        p->attack->OnAttackPerformed.Invoke();
        EXPECT_TRUE(p->effect->IsPlaying());
        p->attack->OnAttackDisposed.Invoke();
    }
    // No time has passed since the effects began, so the short one is still playing because
    // nothing stopped it.
    EXPECT_TRUE(flash.effect->IsPlaying()) << "a flash is left to end by itself";
    EXPECT_FALSE(flame.effect->IsPlaying());
}

TEST_F(WeaponPresentationTest, AFlamethrowerKeepsItsLoopWhileItSeesATargetAndStopsItAtTheFirstAttackWithout) {
    game::WeaponPreset preset;
    preset.weaponStateType = game::WeaponStateType::Handed;
    preset.damage = 1;
    // Without a wind-up the hit falls within the call that fires, so the test can read the health
    // straight after it.
    preset.delayUntilPerformAttack = 0.0f;
    preset.delayUntilEndAttack = 0.25f;
    ArmedUnit player = Armed<PlayerUnit>("player", Vector3::zero());
    ArmedUnit enemy = Armed<EnemyUnit>("enemy", {0, 0, 4}, 1000);
    player.parts.root->SetActive(true);
    enemy.parts.root->SetActive(true);
    auto p = Build<game::Flamethrower>(preset, {.loop = true});
    player.container->SetWeapon(p.weapon());
    player.driver()->DisableComponent();  // fired by hand below
    Step(3);  // the scanners store their first hits; the attack finds the owner's scanners

    p.attack->TryPerformAttack();
    // One point of damage from 1000 leaves 999, which shows that the flame reached the enemy.
    ASSERT_EQ(enemy.parts.health->Health(), 999);
    ASSERT_EQ(VoicesOf(*p.source).size(), 1u);
    EXPECT_TRUE(p.effect->IsPlaying());
    // The wait of 0.3 s outlasts the recovery of 0.25 s, so the next attack is allowed.
    Seconds(0.3f);
    // The position is kept from before the second attack; it has run for about 0.3 s and must fall
    // back when the loop restarts.
    const double before = VoicesOf(*p.source).at(0).position;
    EXPECT_GT(before, 0.2);
    p.attack->TryPerformAttack();
    ASSERT_EQ(VoicesOf(*p.source).size(), 1u);
    EXPECT_LT(VoicesOf(*p.source).at(0).position, before) << "each attack restarts the loop";
    EXPECT_TRUE(p.effect->IsPlaying());

    Seconds(0.3f);
    enemy.parts.root->GetTransform().SetPosition({0, 0, 40});  // out of the scanner's reach
    // The scanners work from stored hits, so they need frames to notice that the enemy has moved
    // away.
    Step(2);
    p.attack->TryPerformAttack();
    // The two earlier attacks took one point each, and the third finds nobody, so the count stays
    // at 998.
    EXPECT_EQ(enemy.parts.health->Health(), 998);
    // The loop ends within the attack that misses, not after its recovery.
    EXPECT_TRUE(VoicesOf(*p.source).empty()) << "the first attack without a target stops the loop";
    EXPECT_FALSE(p.effect->IsPlaying());
}

TEST_F(WeaponPresentationTest, AKnifeWithALoopingSoundStopsItAfterEverySwing) {
    game::WeaponPreset preset;
    preset.weaponStateType = game::WeaponStateType::Melee;
    preset.damage = 1;
    preset.delayUntilPerformAttack = 0.1f;
    preset.delayUntilEndAttack = 0.3f;
    ArmedUnit player = Armed<PlayerUnit>("player", Vector3::zero());
    ArmedUnit enemy = Armed<EnemyUnit>("enemy", {0, 0, 1.2f}, 1000);
    player.parts.root->SetActive(true);
    enemy.parts.root->SetActive(true);
    auto p = Build<game::Knife>(preset, {.loop = true});
    p.attack->overlapSettings.overlapType = game::OverlapType::Box;
    p.attack->overlapSettings.boxSize = {1.6f, 2, 1.6f};
    // The box is centred 1.5 m ahead and 1 m up, so the enemy at 1.2 m stands only 0.3 m from its
    // middle along Z.
    p.attack->overlapSettings.positionOffset = {0, 1, 1.5f};
    player.container->SetWeapon(p.weapon());
    player.driver()->DisableComponent();
    Step(2);

    p.attack->TryPerformAttack();
    // At 0.12 s the wind-up of 0.1 s is over, but the recovery is not.
    Seconds(0.12f);
    ASSERT_EQ(enemy.parts.health->Health(), 999);
    EXPECT_EQ(VoicesOf(*p.source).size(), 1u) << "the swing that hit sounds";
    // Together the waits make 0.42 s, just past the 0.1 + 0.3 = 0.4 s of the whole swing, while
    // the clip itself would last 2 s.
    Seconds(0.3f);
    EXPECT_TRUE(VoicesOf(*p.source).empty()) << "the end of the swing stops it, target or not";
}

// The fixture gives the player a holder for the hands below its model, the part that sets it on a
// weapon change, and a burst that plays on the same event.
class WeaponHandsTest : public gametest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        unit = Armed<PlayerUnit>("player", Vector3::zero());
        SceneObject& body = SceneObject::Create("body", unit.parts.model);
        holder = &body.AddComponent<game::HandsInverseKinematicHolder>();
        holder->animator = unit.parts.engineAnimator;
        holder->ikOn = true;
        hands = &unit.parts.root->AddComponent<game::UnitSetAnimationStateByWeaponType>();
        // The search for the holder begins at this root, so the body above must be a child of the
        // model.
        hands->modelRoot = &unit.parts.model->GetTransform();
        hands->weaponContainer = unit.container;
        burst = &SceneObject::Create("burst", unit.parts.root).AddComponent<engine::ParticleEffect>();
        burst->playOnAwake = false;
        burst->looping = false;
        // A burst of 0.1 s that does not loop is over well before the 0.2 s a test waits for its
        // end.
        burst->duration = 0.1f;
        auto& onChanged = unit.parts.root->AddComponent<game::PlayParticleOnWeaponChanged>();
        onChanged.weaponContainer = unit.container;
        onChanged.particleEffect = burst;
        // The unit wakes only now, when the listeners on its root have the container they listen
        // to.
        unit.parts.root->SetActive(true);
        handed.weaponStateType = game::WeaponStateType::Handed;
        melee.weaponStateType = game::WeaponStateType::Melee;
    }
    // A weapon with its own grips.
    game::Weapon& WithGrips(game::WeaponPreset& preset) {
        game::Weapon& weapon = WeaponOf(MakeWeapon<game::Pistol>(preset));
        // The grips are children of the weapon, so they move with it and are destroyed with it.
        weapon.weaponSettings.leftHandAnchor = &SceneObject::Create("left grip", &weapon.GetSceneObject()).GetTransform();
        weapon.weaponSettings.rightHandAnchor = &SceneObject::Create("right grip", &weapon.GetSceneObject()).GetTransform();
        return weapon;
    }

    ArmedUnit unit;
    game::HandsInverseKinematicHolder* holder = nullptr;
    game::UnitSetAnimationStateByWeaponType* hands = nullptr;
    engine::ParticleEffect* burst = nullptr;
    game::WeaponPreset handed, melee;
};

TEST_F(WeaponHandsTest, ATwoHandedWeaponTakesTheHandsAndAOneHandedOneLetsThemGoOnTheirLastGrips) {
    game::Weapon& rifle = WithGrips(handed);
    unit.container->SetWeapon(rifle);
    EXPECT_TRUE(holder->allowKinematic);
    // The targets must be the weapon's own anchors and not copies of their positions, so that the
    // hands follow as the weapon moves.
    EXPECT_EQ(holder->leftHandTarget.Get(), rifle.weaponSettings.leftHandAnchor.Get());
    EXPECT_EQ(holder->rightHandTarget.Get(), rifle.weaponSettings.rightHandAnchor.Get());
    // The grip's address is kept here because the container is about to let go of the rifle.
    engine::Transform* leftGrip = rifle.weaponSettings.leftHandAnchor.Get();

    game::Weapon& knife = WithGrips(melee);
    unit.container->SetWeapon(knife);
    EXPECT_FALSE(holder->allowKinematic);
    EXPECT_NE(holder->leftHandTarget.Get(), knife.weaponSettings.leftHandAnchor.Get()) << "the targets stay";
    // No frame has run since the change, so the rifle's grip still exists and can be compared.
    EXPECT_EQ(holder->leftHandTarget.Get(), leftGrip) << "the rifle's, destroyed only at the end of the frame";
}

TEST_F(WeaponHandsTest, TheDrawnHandGripsATwoHandedWeaponAndComesBackForAOneHandedOne) {
    SceneObject& hand = SceneObject::Create("right hand", unit.parts.model);
    // The hand gets a place of its own away from the grip used below, or gripping and letting go
    // would look the same.
    hand.GetTransform().SetLocalPosition({0.4f, 0.8f, 0.0f});
    hand.AddComponent<engine::MeshRenderer>().handGoal = engine::HandGoal::RightHand;
    // The lambda gathers the draw batches anew on each call and reads where the hand is drawn,
    // which may differ from where its transform stands.
    const auto drawnHand = [&] {
        engine::MeshBatches batches;
        batches.Gather(*world);
        // The hand is expected as the first box drawn; at() throws if there is none. In a
        // column-major 4x4 matrix the elements 12 to 14 hold the translation.
        const float* m = batches.Instances(engine::MeshShape::Box).at(0).model;
        return Vector3{m[12], m[13], m[14]};
    };
    Step();
    const Vector3 own = hand.GetTransform().Position();
    // Without a weapon nothing pulls at the hand, so it is drawn at its own place; this is the
    // baseline for the two changes below.
    EXPECT_LT(Vector3::Distance(drawnHand(), own), 1e-4f);

    game::Weapon& rifle = WithGrips(handed);
    rifle.weaponSettings.rightHandAnchor->SetLocalPosition({0.0f, 0.2f, 0.6f});
    unit.container->SetWeapon(rifle);
    Step();
    // The grip's world position is read after the step, when the rifle already sits in its mount.
    EXPECT_LT(Vector3::Distance(drawnHand(), rifle.weaponSettings.rightHandAnchor->Position()), 1e-4f);

    // The targets still name the rifle's grips at this change, so it is the switched-off
    // kinematics that bring the hand home.
    unit.container->SetWeapon(WithGrips(melee));
    Step();
    EXPECT_LT(Vector3::Distance(drawnHand(), own), 1e-4f) << "the hand leaves the last grip";
}

TEST_F(WeaponHandsTest, TheHolderIsLookedUpAtEveryChangeAmongTheActiveParts) {
    // Switching the body off hides the holder from the search, though it still exists and the
    // fixture still points to it.
    holder->GetSceneObject().SetActive(false);
    unit.container->SetWeapon(WithGrips(handed));
    EXPECT_FALSE(holder->allowKinematic) << "an inactive model part is not searched";
    EXPECT_EQ(hands->KinematicHolder(), nullptr);

    holder->GetSceneObject().SetActive(true);
    // A second two-handed weapon is enough for the holder to be found, so an empty result of the
    // earlier search is not kept.
    unit.container->SetWeapon(WithGrips(handed));
    EXPECT_EQ(hands->KinematicHolder(), holder);
    EXPECT_TRUE(holder->allowKinematic);
}

TEST_F(WeaponHandsTest, EveryWeaponChangePlaysTheEffect) {
    unit.container->SetWeapon(WithGrips(melee));
    EXPECT_TRUE(burst->IsPlaying());
    // The first burst has to end before the second change, or it could not be told whether that
    // change started one.
    Seconds(0.2f);
    ASSERT_FALSE(burst->IsPlaying()) << "a burst ends by itself";
    // The effect plays for either kind of weapon: the first change brought a one-handed one and
    // this brings a two-handed one.
    unit.container->SetWeapon(WithGrips(handed));
    EXPECT_TRUE(burst->IsPlaying());
}

}  // namespace
