/*
 * Checks how a unit's events show up in its animator and its sounds. The fixture builds a
 * controller with three layers, puts the game in its running state and activates a unit and an
 * attacker. Tests then raise attack events, change health or set a direction, step the world, and
 * read the animator's state or count the voices started.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "game/flow/GameStateMachine.h"
#include "game/units/presentation/UnitSounds.h"
#include "game/units/UnitTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using gametest::BuildUnit;
using gametest::UnitParts;

// A unit whose animator knows every state the unit plays, on the layers the unit animator uses.
class PresentationTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        // The movement value depends on the game's state, so the fixture enters the running state
        // and keeps the machine for tests that end the match.
        machine = &SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
        machine->Push<game::RunningState>();
        // States are added to the layer added last, and the order of the layers gives their index:
        // Base 0, Actions 1, Hits 2. State() and IsInTransition() take those indexes.
        controller.AddLayer("Base");
        controller.AddState("Movement", 1.0f, true);
        controller.AddLayer("Actions");
        controller.AddState("Idle", 1.0f, true);
        for (const char* s : {"Death", "MeleeAttack", "ProjectileAttack"}) controller.AddState(s, 2.0f);
        controller.AddLayer("Hits");
        controller.AddState("Idle", 1.0f, true);
        controller.AddState("ApplyDamage", 0.5f);
        unit = BuildUnit<game::EnemyUnit>("unit", 100);
        // The controller is a fixture member that the animator uses by address, assigned before
        // activation so the unit starts with its states known.
        unit.engineAnimator->SetController(&controller);
        // A share of the target state's length, not seconds: 0.5 means 1 s into a 2 s state and
        // 0.25 s into ApplyDamage.
        unit.animator->crossFadeTime = 0.5f;
        unit.root->SetActive(true);
        attacker = BuildUnit<game::EnemyUnit>("attacker", 10);
        attacker.root->SetActive(true);
    }
    std::string_view State(int layer) const { return unit.engineAnimator->CurrentStateName(layer); }

    game::GameStateMachine* machine = nullptr;
    engine::AnimatorController controller;
    UnitParts unit, attacker;
};

TEST_F(PresentationTest, EachEventFadesToItsStateOverAShareOfThatStatesLength) {
    unit.attack->OnMeleeAttackStarted.Invoke();
    EXPECT_TRUE(unit.engineAnimator->IsInTransition(1));
    Step(30);  // 0.5 s: half the fade to a 2 s attack is 1 s
    EXPECT_TRUE(unit.engineAnimator->IsInTransition(1)) << "a share of the target's length, not the idle's";
    // 65 frames in total, about 1.08 s, just past the end of the 1 s fade.
    Step(35);
    EXPECT_EQ(State(1), "MeleeAttack");

    unit.damageable->ApplyDamage(*attacker.unit, 5);
    Step(20);
    EXPECT_EQ(State(2), "ApplyDamage") << "hits play on the layer after the actions";
    unit.health->SetHealth(0);
    // Death is also a 2 s state, so its fade needs 60 of these 70 frames.
    Step(70);
    EXPECT_EQ(State(1), "Death");
}

TEST_F(PresentationTest, MovementFollowsTheDirectionUntilTheMatchEndsAndWithoutFadesStatesStay) {
    unit.animator->canCrossFade = false;
    unit.movable->SetDirection({0.3f, 0, 0.4f});
    // The length of (0.3, 0, 0.4) is sqrt(0.09 + 0.16) = 0.5; with normalizing switched on, the
    // same vector gives 1.
    EXPECT_FLOAT_EQ(unit.engineAnimator->GetFloat("Movement"), 0.5f);
    unit.animator->normalizeMovementVector = true;
    unit.movable->SetDirection({0.3f, 0, 0.4f});
    EXPECT_FLOAT_EQ(unit.engineAnimator->GetFloat("Movement"), 1.0f);
    unit.attack->OnProjectileAttackStarted.Invoke();
    Step(5);
    EXPECT_FALSE(unit.engineAnimator->IsInTransition(1));
    EXPECT_EQ(State(1), "Idle");

    // Once the match is won, a full-length direction still yields 0 rather than 1.
    machine->Push<game::WinState>();
    unit.movable->SetDirection({1, 0, 0});
    EXPECT_EQ(unit.engineAnimator->GetFloat("Movement"), 0.0f);
}

TEST_F(PresentationTest, ARespawnWakesTheFrozenAnimatorAndReturnsItToIdle) {
    unit.health->SetHealth(0);
    Step(70);
    unit.engineAnimator->SetEnabled(false);  // as the default death leaves it
    unit.respawn->alreadySpawnedByFactory = true;
    unit.respawn->DecideSpawnMethod();
    EXPECT_TRUE(unit.engineAnimator->IsEnabled());
    // 40 frames, about 0.67 s, outlast the 0.5 s fade into the 1 s Idle state.
    Step(40);
    EXPECT_EQ(State(1), "Idle");
}

// Counts what the unit's source starts.
class CountingOutput final : public engine::AudioOutput {
public:
    void OnVoiceStarted(const engine::AudioVoice&) override { ++started; }
    void OnVoiceStopped(const engine::AudioVoice&, engine::AudioStopReason) override {}
    int started = 0;
};

TEST_F(PresentationTest, DamageSoundsPlayAtTheirChance) {
    CountingOutput output;
    world->Extension<engine::AudioSystem>().SetOutput(&output);
    unit.root->AddComponent<engine::AudioSource>().playOnAwake = false;
    Step();  // the unit's audio finds its source when it starts
    engine::AudioClip clip;
    clip.length = 0.1f;
    SceneObject& o = SceneObject::Create("hurt sound", unit.root);
    // Kept inactive until its references are filled in, so the sound component is first enabled
    // with a damageable to listen to.
    o.SetActive(false);
    auto& sound = o.AddComponent<game::UnitApplyDamageSound>();
    sound.unitDamageable = unit.damageable;
    sound.unitAudio = unit.root->GetComponent<game::UnitAudio>();
    sound.damageSound = {&clip};
    o.SetActive(true);
    // A fixed seed gives the same draws on each run, so the tolerance below cannot fail by chance
    // now and then.
    engine::Random::InitState(3);

    struct Case {
        bool isChanceNotToPlay;
        float chance;
        double expected;
    };
    // With the flag off the chance is ignored and each hit sounds, even at 0. With it on, the
    // chance is the share of hits that do play.
    for (const Case c : {Case{false, 0.0f, 1.0}, Case{true, 0.5f, 0.5}, Case{true, 0.0f, 0.0}}) {
        SCOPED_TRACE(std::to_string(c.isChanceNotToPlay) + " " + std::to_string(c.chance));
        sound.isChanceNotToPlay = c.isChanceNotToPlay;
        sound.chance = c.chance;
        output.started = 0;
        for (int i = 0; i < 400; ++i) {
            // Refills the unit before each hit; otherwise its 100 health would run out after 100
            // of the 400 hits and a dead unit takes no damage.
            unit.health->SetHealth(100);
            unit.damageable->ApplyDamage(*attacker.unit, 1);
        }
        // For a chance of 0.5 the standard deviation over 400 hits is 0.025, so 0.07 allows nearly
        // three of them.
        EXPECT_NEAR(output.started / 400.0, c.expected, 0.07);
    }
    // Detaches the output, a local of this test, before it goes out of scope while the world still
    // exists.
    world->Extension<engine::AudioSystem>().SetOutput(nullptr);
}

}  // namespace
