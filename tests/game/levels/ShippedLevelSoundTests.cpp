// What a player hears and sees react in the shipped levels: the music from the boot scene through the levels,
// the units' hit and death sounds, and the stingers, shakes and dances at the end of a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/MainCameraShaker.h"
#include "game/frame/UISettings.h"
#include "game/levels/GoNextLevelOnClick.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/rules/GameFinishWindowsSwitcher.h"
#include "game/ui/PlaySoundOnClick.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/WeaponContainer.h"

namespace levelstest {
namespace {

// These tests watch the audio system's live voices and the animators' current states, so most
// checks depend on how many frames have passed since the event.
class ShippedLevelSoundTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    // The voices playing this clip, by id.
    static std::vector<uint32_t> Playing(const std::string& clip) {
        // Ids can be compared across frames and scenes: an equal list means that the same voices
        // are still playing, with none restarted or added.
        std::vector<uint32_t> ids;
        for (const engine::AudioVoice& voice : engine::AudioSystem::Get().Voices())
            if (voice.clip && voice.clip->GetName() == clip) ids.push_back(voice.id);
        return ids;
    }
    // The id must belong to a voice the audio system still holds, since the result of the lookup
    // is dereferenced at once. The tests take it from Playing just before.
    static const engine::AudioVoice& Voice(uint32_t id) { return *engine::AudioSystem::Get().FindVoice(id); }
    std::vector<game::EnemyUnit*> Enemies() const { return world->FindObjectsOfType<game::EnemyUnit>(); }
    static std::string_view Pose(const game::Unit& unit) {
        return unit.unitAnimator->AnimatorComponent->CurrentStateName(0);
    }
};

TEST_F(ShippedLevelSoundTest, TheMusicStartsAtBootAndPlaysOnAsOneVoiceThroughTheLevels) {
    Launch("Boot");
    // Half a second lets the boot scene hand over to Level_1, which the next line asserts.
    StepSeconds(0.5f);
    ASSERT_EQ(ActiveScene(), "Level_1");
    const std::vector<uint32_t> music = Playing("LevelMusic");
    ASSERT_EQ(music.size(), 1u);
    const engine::AudioSource& source = *Voice(music[0]).source;
    EXPECT_EQ(source.spatialBlend, 0.0f) << "music does not pan with the camera";
    // The source lives in the persistent scene, outside the levels, so that loading another level
    // does not take the music away with the old scene.
    EXPECT_EQ(&source.GetSceneObject().GetScene(), &world->PersistentScene());

    // Going back to Level_1 matters as much as leaving it: a level entered a second time must not
    // add its own music to the voice that is already playing.
    for (const char* level : {"Level_2", "Level_1"}) {
        engine::content::SceneManager::LoadScene(level);
        // Checking each of the first five frames also catches a brief gap or a doubled voice
        // around the switch, which one check at the end could miss.
        for (int frame = 0; frame < 5; ++frame) {
            Step();
            EXPECT_EQ(Playing("LevelMusic"), music) << level << ", frame " << frame << ": the same voice, alone";
        }
        EXPECT_EQ(ActiveScene(), level);
    }
}

TEST_F(ShippedLevelSoundTest, ALevelStartedOnItsOwnPlaysItsOwnMusic) {
    Launch("Level_1");
    Step();
    EXPECT_EQ(Playing("LevelMusic").size(), 1u);
}

TEST_F(ShippedLevelSoundTest, AnEnemyArrivingSoundsItsSpawn) {
    Launch("Level_1");
    TapToStart();  // the placed enemies come in with the run
    std::vector<const game::EnemyUnit*> heard;
    // Stops at the first frame in which a spawn is heard, after 60 frames at most. A source on an
    // object without an EnemyUnit adds a null, which ends the search too and then fails the check
    // below.
    for (int frame = 0; frame < 60 && heard.empty(); ++frame) {
        Step();
        for (const uint32_t id : Playing("UnitSpawn"))
            heard.push_back(Voice(id).source->GetSceneObject().GetComponent<game::EnemyUnit>());
    }
    ASSERT_FALSE(heard.empty()) << "no spawn heard in the level's first second";
    for (const game::EnemyUnit* enemy : heard) EXPECT_NE(enemy, nullptr) << "a spawn sounds on the enemy itself";
}

TEST_F(ShippedLevelSoundTest, AnEnemyHitSoundsItsHitAndItsDeathSoundsItsDeathAndDropsItsWeapon) {
    Launch("Level_1");
    TapToStart();  // the placed enemies come in with the run
    Step(2);
    game::PlayerUnit& player = Find<game::PlayerUnit>();
    game::EnemyUnit* shooter = nullptr;
    // The loop has no break, so the last armed enemy found is used. Enemies without a weapon
    // container are passed over, as they have no weapon to lose.
    for (game::EnemyUnit* enemy : Enemies())
        if (enemy->GetSceneObject().GetComponentInChildren<game::WeaponContainer>() != nullptr) shooter = enemy;
    ASSERT_NE(shooter, nullptr);
    // A Ref rather than a pointer, because it is tested again after the weapon should have been
    // destroyed.
    const engine::Ref<game::Weapon> weapon(shooter->GetSceneObject().GetComponentInChildren<game::WeaponContainer>()->GetWeapon());
    ASSERT_TRUE(weapon);

    // One point should hurt without killing, which the empty EnemyDeath list confirms. No step
    // comes before the checks, so the sound has to start within the damage call itself.
    shooter->unitDamageable->ApplyDamage(player, 1);
    const std::vector<uint32_t> hit = Playing("UnitHit");
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(&Voice(hit[0]).source->GetSceneObject(), &shooter->GetSceneObject());
    EXPECT_TRUE(Playing("EnemyDeath").empty());

    // The damage equals the health that is left, so it is just enough to kill whatever the enemy
    // started with.
    shooter->unitDamageable->ApplyDamage(player, shooter->unitHealth->Health());
    EXPECT_EQ(Playing("EnemyDeath").size(), 1u);
    // The death sound is immediate, but the weapon's removal is given a frame to take effect.
    Step();
    EXPECT_FALSE(weapon) << "the dead enemy's weapon goes with it";
}

TEST_F(ShippedLevelSoundTest, EachNewWeaponIsAnnouncedWithTheEvolutionSound) {
    Launch("Level_1");
    TapToStart();  // the placed enemies come in with the run
    StepSeconds(2.5f);  // the first weapon's own announcement has ended
    ASSERT_TRUE(Playing("WeaponEvolve").empty());
    game::PlayerUnit& player = Find<game::PlayerUnit>();
    // Kept only to compare addresses after the kill. It is not dereferenced later, as the old
    // weapon may be gone by then.
    const game::Weapon* before = player.GetSceneObject().GetComponentInChildren<game::WeaponContainer>()->GetWeapon();
    game::EnemyUnit& enemy = *Enemies().front();
    // The player is passed as the one dealing the damage, so this counts as the player's kill, and
    // the kill is what brings the new weapon.
    enemy.unitDamageable->ApplyDamage(&player, enemy.unitHealth->Health());
    Step();
    EXPECT_NE(player.GetSceneObject().GetComponentInChildren<game::WeaponContainer>()->GetWeapon(), before);
    EXPECT_EQ(Playing("WeaponEvolve").size(), 1u);
}

TEST_F(ShippedLevelSoundTest, AWinSoundsTheStingerShakesTheCameraAndThePlayerDances) {
    Launch("Level_1");
    TapToStart();  // the placed enemies come in with the run
    Step(2);
    const game::PlayerUnit& player = Find<game::PlayerUnit>();
    engine::VirtualCamera& camera = *Find<game::MainCameraShaker>().GetSceneObject().GetComponent<engine::VirtualCamera>();
    // The camera must be still beforehand, or the gain found after the win would prove nothing.
    ASSERT_EQ(camera.Noise.AmplitudeGain, 0.0f);

    // Pushing the state directly wins without playing the level. The stinger is expected within
    // the push, the shake a frame later, and the dance only once the animator has had 1.5 s to
    // reach it.
    Find<game::GameStateMachine>().Push<game::WinState>();
    EXPECT_EQ(Playing("WinStinger").size(), 1u);
    EXPECT_TRUE(Playing("LoseStinger").empty());
    Step();
    EXPECT_GT(camera.Noise.AmplitudeGain, 0.0f);
    StepSeconds(1.5f);
    EXPECT_EQ(Pose(player), "Dancing");
    for (const game::EnemyUnit* enemy : Enemies()) EXPECT_NE(Pose(*enemy), "Dancing") << "enemies taunt only a loser";
}

TEST_F(ShippedLevelSoundTest, ThePlayerKilledCriesOutTheLossSoundsItsStingerAndEveryEnemyLeftTaunts) {
    Launch("Level_1");
    TapToStart();  // the placed enemies come in with the run
    StepSeconds(0.5f);  // the spawner's enemies are in too
    game::PlayerUnit& player = Find<game::PlayerUnit>();
    // A killing blow from an enemy must lead to the lose state within the same call, as the next
    // line asserts it without a step.
    player.unitDamageable->ApplyDamage(*Enemies().front(), player.unitHealth->Health());
    ASSERT_TRUE(Find<game::GameStateMachine>().Was<game::LoseState>());
    EXPECT_EQ(Playing("PlayerHurt").size(), 1u);
    EXPECT_EQ(Playing("LoseStinger").size(), 1u);
    EXPECT_TRUE(Playing("WinStinger").empty());
    StepSeconds(1.5f);
    // With no enemies left the loop below would pass without checking anything.
    ASSERT_FALSE(Enemies().empty());
    // The brute among them fights bare-handed, with no weapon to put away.
    for (const game::EnemyUnit* enemy : Enemies()) EXPECT_EQ(Pose(*enemy), "Dancing") << enemy->GetName();
    EXPECT_NE(Pose(player), "Dancing");
}

TEST_F(ShippedLevelSoundTest, TheNextButtonsClickIsHeardInTheLevelItLoads) {
    Launch("Level_1");
    Gameplay().levelsCountToSwitchLocation = 1;  // one level a location: Next goes on to the next scene
    TapToStart();
    Step(2);
    WinAndOpenTheWinWindow();
    engine::SceneObject& win = *Find<game::GameFinishWindowsSwitcher>()._winWindow;
    ASSERT_TRUE(win.ActiveSelf());
    // The rectangle is held by value, so it does not depend on the button once the tap has led to
    // another scene.
    const engine::Rect next = win.GetComponentInChildren<game::GoNextLevelOnClick>()
                                  ->GetComponent<engine::RectTransform>()
                                  ->ScreenRect();
    Tap(next.center().x, next.center().y);
    Step();
    ASSERT_EQ(ActiveScene(), "Level_2");
    const std::vector<uint32_t> click = Playing("UiClick");
    // The click has to outlive the level whose button made it, and exactly one voice shows that it
    // was not played again on arrival.
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(Voice(click[0]).source->spatialBlend, 0.0f);
}

}  // namespace
}  // namespace levelstest
