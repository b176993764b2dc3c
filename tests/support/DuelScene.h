#pragma once
// A level scene written in code from the game's own templates: a player holding a weapon template and enemies
// standing at given places. Shared by the combat tests and the combat benchmark.
#include <filesystem>
#include <string>
#include <vector>

namespace support {

struct EnemyPlacement {
    double x = 0, z = 0;
    int health = 50;
};

// A unit as a level carries it: its eight core components wired by the manual setup, a body on the units
// layer, a model with the weapon mounts and the aiming zone's root. `extra` adds components to the root,
// `modelExtra` to the model.
inline std::string UnitJson(const std::string& name, const std::string& kind, int health, double x, double z,
                            const std::string& extra, const std::string& modelExtra = "") {
    const std::string self = "{\"object\": \"" + name + "\"}";
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", 1, " + std::to_string(z) +
           R"(]}, "components": [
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
        {"name": "Model", "transform": {"position": [0, -1, 0]}, "components": [{"type": "Animator", "fields": {"controller": {"asset": "UnitAnimatorController"}}})" + modelExtra + R"(], "children": [
            {"name": "Hands", "components": [{"type": "WeaponModelMark"}]},
            {"name": "Hand", "components": [{"type": "WeaponHandPointMark"}]},
            {"name": "Zone Root"}]},
        {"name": "Weapons", "components": [{"type": "WeaponContainer", "fields": {"ownerUnit": )" + self + R"(}}]},
        {"name": "Body", "layer": 8, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.8, 1.8, 0.8]}},
            {"type": "UnitHitBoxWeaponVisitor", "fields": {"unit": )" + self + R"(, "hitBox": {"object": ")" + name +
           R"(/Body"}, "decalPreset": {"asset": "UnitDecals"}}}]}]})";
}

// The player at the origin facing +Z with `weapon` as its first weapon, its aiming zone, evolution,
// demonstration and camera zoom, and the player's model mark; enemies named "Enemy 0", "Enemy 1", ... Scene
// objects: "Boot" (start-up, dispatcher entry, running state machine), "Virtual Camera" (with its shaker), "Zoom",
// "Player", then `extraObjects` (JSON objects, comma-separated).
inline std::string DuelScene(const std::string& weapon, const std::vector<EnemyPlacement>& enemies,
                             const std::string& extraObjects = "") {
    const std::string player = UnitJson("Player", "PlayerUnit", 100, 0, 0, R"(,
        {"type": "UnitWeaponAttack", "fields": {"weaponContainer": {"object": "Player/Weapons"}}},
        {"type": "Player"},
        {"type": "UnitSetWeaponOnStart", "fields": {"weaponContainer": {"object": "Player/Weapons"}, "weaponPrefab": {"template": ")" +
                                                                          weapon + R"("}}},
        {"type": "UnitTriggerZoneViewModel", "fields": {"triggerZoneRoot": {"object": "Player/Model/Zone Root"}}},
        {"type": "UnitInstallTriggerZoneWeapon", "fields": {"unitWeaponAttack": {"object": "Player"},
            "weaponContainer": {"object": "Player/Weapons"}, "viewModel": {"object": "Player"}, "qRayContainer": {"object": "Player"}}},
        {"type": "UnitEvolveWeaponOnKill", "fields": {"unitAttack": {"object": "Player"}, "weaponContainer": {"object": "Player/Weapons"}}},
        {"type": "UnitShowNewWeapon", "fields": {"weaponContainer": {"object": "Player/Weapons"}, "unitDeath": {"object": "Player"}}},
        {"type": "SetCameraZoomOnWeaponChanged", "fields": {"weaponContainer": {"object": "Player/Weapons"}, "speed": 1}})",
                                          R"(, {"type": "PlayerModelMark"})");
    std::string objects = R"({"name": "Boot", "components": [
            {"type": "GameStartup", "fields": {"gameSetup": {"applyFrameRate": false},
                "virtualCamera": {"object": "Virtual Camera"}, "weaponPrefabContainer": {"asset": "WeaponPrefabContainer"}}},
            {"type": "TarnCacheEntry"}, {"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
        {"name": "Virtual Camera", "components": [{"type": "VirtualCamera"}, {"type": "CameraShaker"}, {"type": "TarnCacheInstallMachine"}]},
        {"name": "Zoom", "components": [{"type": "CameraZoom"}, {"type": "TarnCacheInstallMachine"}]},
        )" + player;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const EnemyPlacement& e = enemies[i];
        objects += ",\n" + UnitJson("Enemy " + std::to_string(i), "EnemyUnit", e.health, e.x, e.z,
                                    R"(, {"type": "UnitNoAttack"}, {"type": "Enemy"})");
    }
    if (!extraObjects.empty()) objects += ",\n" + extraObjects;
    return "{\"objects\": [" + objects + "]}";
}

// A content folder of its own whose templates, assets, resources, sounds and sprites are the game's.
inline void LinkGameContent(const std::filesystem::path& dir, const std::filesystem::path& gameContent) {
    for (const char* folder : {"templates", "assets", "resources", "sounds", "sprites"})
        std::filesystem::create_directory_symlink(gameContent / folder, dir / folder);
}

}  // namespace support
