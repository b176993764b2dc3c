// The road of a killing shot through a loaded scene, with the game's own weapon templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/camera/CameraZoom.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/evolution/UnitShowNewWeapon.h"
#include "support/LoadedScene.h"

namespace {

using engine::SceneObject;

class KillingShotTest : public support::LoadedSceneTest {
protected:
    void SetUp() override {
        LoadedSceneTest::SetUp();
        Load("Duel", support::DuelScene("Pistol", {{0, 5, 50}}));
    }

    std::vector<std::string> calls;
};

// The test plays the duel through real frames: it records events until the enemy dies, then checks
// in turn the timing, the event order, the evolved weapon, the haptics and the camera.
TEST_F(KillingShotTest, ThePistolKillsAfterItsWindUpAndTheKillEvolvesItAndMovesTheCamera) {
    auto& enemyHealth = On<game::UnitHealth>("Enemy 0");
    auto& enemyDeath = On<game::UnitDeath>("Enemy 0");
    auto& enemyDamage = On<game::UnitDamageable>("Enemy 0");
    auto& playerAttack = On<game::UnitWeaponAttack>("Player");
    auto& container = *world->FindObject("Player")->GetComponentInChildren<game::WeaponContainer>();
    // Minus one marks a moment not seen yet, so the handlers below keep only the first start and
    // the first damage.
    int startedAt = -1, firstDamageAt = -1, frame = 0;

    Step(2);
    game::Weapon* pistol = container.GetWeapon();
    ASSERT_NE(pistol, nullptr) << "the first weapon arrives a frame after the level starts";
    ASSERT_EQ(pistol->Preset().weaponType, game::WeaponType::Pistol);
    // The preset is read again after the fight, but the weapon pointer is not, because the kill
    // has replaced the held weapon by then.
    const game::WeaponPreset& pistolPreset = pistol->Preset();
    // The handler captures the loop counter by reference and so records the frame in which the
    // attack began.
    pistol->weaponAttack->OnAttackStarted.Subscribe([&] { if (startedAt < 0) startedAt = frame; });
    enemyHealth.OnHealthChanged.Subscribe([&](int h) {
        if (firstDamageAt < 0) firstDamageAt = frame;
        calls.push_back("OnHealthChanged " + std::to_string(h));
    });
    enemyDeath.OnDeath.Subscribe([&] { calls.push_back("OnDeath"); });
    enemyDeath.Died.Subscribe([&](game::EnemyUnit* u) { calls.push_back(u ? "Died enemy" : "Died none"); });
    enemyDamage.OnDamageApplied.Subscribe([&](int d) { calls.push_back("OnDamageApplied " + std::to_string(d)); });
    playerAttack.OnKillPerformed.Subscribe([&] { calls.push_back("OnKillPerformed"); });

    // The cap of 180 frames, 3 seconds at 60 a second, ends the loop even when no shot lands, and
    // the next assertion then reports it.
    for (frame = 0; frame < 180 && enemyHealth.Health() > 0; ++frame) Step();

    ASSERT_EQ(enemyHealth.Health(), 0) << "two pistol hits of 25 kill 50 health";
    ASSERT_GE(startedAt, 0);
    // Frames become seconds here: a wind-up of 0.3 s, for instance, needs a gap of at least 18
    // frames, as 18 / 60 = 0.3. The small tolerance absorbs float rounding.
    EXPECT_GE((firstDamageAt - startedAt) / 60.0f, pistolPreset.delayUntilPerformAttack - 1e-3f)
        << "the first hit lands after the wind-up";
    // The recorder joined after the unit installed, so the death its own handler announces inside the lethal
    // health write is heard first; then the damage event, then the credit.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHealthChanged 25", "OnDamageApplied 25", "OnDeath", "Died enemy",
                                               "OnHealthChanged 0", "OnDamageApplied 25", "OnKillPerformed"}));

    game::Weapon* evolved = container.GetWeapon();
    ASSERT_NE(evolved, nullptr);
    EXPECT_EQ(evolved->Preset().weaponType, game::WeaponType::Submachine) << "the kill raised the weapon one rank";
    EXPECT_EQ(evolved->OwnerUnit(), world->FindObject("Player")->GetComponent<game::PlayerUnit>());
    engine::Transform* shown = On<game::UnitShowNewWeapon>("Player").CurrentShowModel();
    ASSERT_NE(shown, nullptr) << "the new weapon is demonstrated";
    EXPECT_EQ(shown->GetName(), "SubmachineGunModel");

    EXPECT_EQ(haptics.Calls().size(), 2u) << "each of the player's hits vibrates with the pistol's preset";

    // The distances are compared exactly, so the camera needs time to finish its move and not just
    // come near; 90 frames give it 1.5 seconds.
    Step(90);
    auto& zoom = On<game::CameraZoom>("Zoom");
    EXPECT_EQ(zoom.CurrentDistance(), evolved->Preset().cameraDistance);
    EXPECT_EQ(zoom.CurrentOffsetY(), evolved->Preset().cameraOffsetY);
}

}  // namespace
