// The road of a killing shot through a loaded scene, with the game's own weapon templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "game/camera/CameraZoom.h"
#include "game/frame/Refs.h"
#include "game/frame/TarnCacheCore.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitDeath.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/WeaponContainer.h"
#include "game/weapons/attacks/WeaponAttack.h"
#include "game/weapons/evolution/UnitShowNewWeapon.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

// A unit as a level carries it: its eight core components wired by the manual setup, a body on the units layer,
// a model with the weapon mounts and the aiming zone's root.
std::string Unit(const std::string& name, const std::string& kind, int health, double z, const std::string& extra) {
    const std::string self = "{\"object\": \"" + name + "\"}";
    return R"({"name": ")" + name + R"(", "transform": {"position": [0, 1, )" + std::to_string(z) + R"(]}, "components": [
        {"type": ")" + kind + R"(", "fields": {"unitSettings": {"health": )" + std::to_string(health) +
           R"(, "damage": 5, "speed": 5, "unitManualSetup": )" + self + R"(, "unitWasAlreadyOnScene": true}}},
        {"type": "UnitManualSetup", "fields": {"modelTransform": {"object": ")" + name + R"(/Model"},
            "unitRespawn": )" + self + R"(, "unitHealth": )" + self + R"(, "unitAudio": )" + self +
           R"(, "unitDeath": )" + self + R"(, "unitAttack": )" + self + R"(, "unitMovable": )" + self +
           R"(, "unitAnimator": )" + self + R"(, "unitDamageable": )" + self + R"(}},
        {"type": "UnitHealth"}, {"type": "UnitDamageable"}, {"type": "UnitAudio"}, {"type": "UnitDeathEmpty"},
        {"type": "UnitAnimator", "fields": {"AnimatorComponent": {"object": ")" + name + R"(/Model"}}},
        {"type": "UnitDefaultRespawn"},
        {"type": "CharacterController"},
        {"type": "UnitMovableCharacterControllerAttached", "fields": {"characterController": )" + self + R"(}},
        {"type": "QRayContainer"})" + extra + R"(,
        {"type": "TarnCacheInstallMachine"}],
      "children": [
        {"name": "Model", "transform": {"position": [0, -1, 0]}, "components": [{"type": "Animator"}], "children": [
            {"name": "Hands", "components": [{"type": "WeaponModelMark"}]},
            {"name": "Hand", "components": [{"type": "WeaponHandPointMark"}]},
            {"name": "Zone Root"}]},
        {"name": "Weapons", "components": [{"type": "WeaponContainer", "fields": {"ownerUnit": )" + self + R"(}}]},
        {"name": "Body", "layer": 8, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.8, 1.8, 0.8]}},
            {"type": "UnitHitBoxWeaponVisitor", "fields": {"unit": )" + self + R"(, "hitBox": {"object": ")" + name +
           R"(/Body"}, "decalPreset": {"asset": "UnitDecals"}}}]}]})";
}

class KillingShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::TarnCacheCore::Reset();
        game::Refs::Reset();
        game::TarnPool::Reset();
        platform::Services::InstallHaptics(&haptics);
        const fs::path real = contenttest::RealContentDir();
        for (const char* folder : {"templates", "assets", "resources"})
            fs::create_directory_symlink(real / folder, fs::path(dir.Path()) / folder);
        dir.Write("scenes/build.json", R"({"scenes": ["Duel"]})");
        const std::string player = Unit("Player", "PlayerUnit", 100, 0, R"(,
            {"type": "UnitWeaponAttack", "fields": {"weaponContainer": {"object": "Player/Weapons"}}},
            {"type": "Player"},
            {"type": "UnitSetWeaponOnStart", "fields": {"weaponContainer": {"object": "Player/Weapons"}, "weaponPrefab": {"template": "Pistol"}}},
            {"type": "UnitTriggerZoneViewModel", "fields": {"triggerZoneRoot": {"object": "Player/Model/Zone Root"}}},
            {"type": "UnitInstallTriggerZoneWeapon", "fields": {"unitWeaponAttack": {"object": "Player"}, "weaponContainer": {"object": "Player/Weapons"},
                "viewModel": {"object": "Player"}, "qRayContainer": {"object": "Player"}}},
            {"type": "UnitEvolveWeaponOnKill", "fields": {"unitAttack": {"object": "Player"}, "weaponContainer": {"object": "Player/Weapons"}}},
            {"type": "UnitShowNewWeapon", "fields": {"weaponContainer": {"object": "Player/Weapons"}, "unitDeath": {"object": "Player"}}},
            {"type": "SetCameraZoomOnWeaponChanged", "fields": {"weaponContainer": {"object": "Player/Weapons"}, "speed": 1}})");
        const std::string enemy = Unit("Enemy", "EnemyUnit", 50, 5, R"(, {"type": "UnitNoAttack"}, {"type": "Enemy"})");
        dir.Write("scenes/Duel.json", R"({"objects": [
            {"name": "Boot", "components": [
                {"type": "GameStartup", "fields": {"gameSetup": {"applyFrameRate": false},
                    "virtualCamera": {"object": "Virtual Camera"}, "weaponPrefabContainer": {"asset": "WeaponPrefabContainer"}}},
                {"type": "TarnCacheEntry"}, {"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
            {"name": "Virtual Camera", "components": [
                {"type": "VirtualCamera"}, {"type": "CameraShaker"}, {"type": "TarnCacheInstallMachine"}]},
            {"name": "Zoom", "components": [{"type": "CameraZoom"}, {"type": "TarnCacheInstallMachine"}]},
            )" + player + ",\n" + enemy + "]}");
        contenttest::UseContent(dir.Path());
        world = std::make_unique<engine::World>();
        engine::content::ErrorSink errors;
        ASSERT_TRUE(engine::content::SceneManager::LoadSceneNow("Duel", errors)) << errors.ToString();
    }
    void TearDown() override {
        world.reset();
        platform::Services::InstallHaptics(nullptr);
        contenttest::ForgetContent();
        game::TarnPool::Reset();
        game::Refs::Reset();
        game::TarnCacheCore::Reset();
    }
    template <typename T>
    T& On(const char* path) {
        SceneObject* o = world->FindObject(path);
        if (o == nullptr) throw std::runtime_error(std::string("no object ") + path);
        return *o->GetComponent<T>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
    }

    platform::RecordingHaptics haptics;
    contenttest::TempDir dir;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> calls;
};

TEST_F(KillingShotTest, ThePistolKillsAfterItsWindUpAndTheKillEvolvesItAndMovesTheCamera) {
    auto& enemyHealth = On<game::UnitHealth>("Enemy");
    auto& enemyDeath = On<game::UnitDeath>("Enemy");
    auto& enemyDamage = On<game::UnitDamageable>("Enemy");
    auto& playerAttack = On<game::UnitWeaponAttack>("Player");
    auto& container = *world->FindObject("Player")->GetComponentInChildren<game::WeaponContainer>();
    int startedAt = -1, firstDamageAt = -1, frame = 0;

    Step(2);
    game::Weapon* pistol = container.GetWeapon();
    ASSERT_NE(pistol, nullptr) << "the first weapon arrives a frame after the level starts";
    ASSERT_EQ(pistol->Preset().weaponType, game::WeaponType::Pistol);
    const game::WeaponPreset& pistolPreset = pistol->Preset();
    pistol->weaponAttack->OnAttackStarted.Subscribe([&] { if (startedAt < 0) startedAt = frame; });
    enemyHealth.OnHealthChanged.Subscribe([&](int h) {
        if (firstDamageAt < 0) firstDamageAt = frame;
        calls.push_back("OnHealthChanged " + std::to_string(h));
    });
    enemyDeath.OnDeath.Subscribe([&] { calls.push_back("OnDeath"); });
    enemyDeath.Died.Subscribe([&](game::EnemyUnit* u) { calls.push_back(u ? "Died enemy" : "Died none"); });
    enemyDamage.OnDamageApplied.Subscribe([&](int d) { calls.push_back("OnDamageApplied " + std::to_string(d)); });
    playerAttack.OnKillPerformed.Subscribe([&] { calls.push_back("OnKillPerformed"); });

    for (frame = 0; frame < 180 && enemyHealth.Health() > 0; ++frame) Step();

    ASSERT_EQ(enemyHealth.Health(), 0) << "two pistol hits of 25 kill 50 health";
    ASSERT_GE(startedAt, 0);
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

    Step(90);
    auto& zoom = On<game::CameraZoom>("Zoom");
    EXPECT_EQ(zoom.CurrentDistance(), evolved->Preset().cameraDistance);
    EXPECT_EQ(zoom.CurrentOffsetY(), evolved->Preset().cameraOffsetY);
}

}  // namespace
