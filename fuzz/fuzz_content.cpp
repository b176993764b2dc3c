// The content check of `rankfire --check-content` on one damaged file of a small content folder.
//
// An input is a selector byte and a file's bytes: the selector (modulo the number of files) picks the file of
// the folder below that the bytes replace; every other file stays as written here, so a reference from or to
// the damaged file still meets real content. Errors are the expected outcome; anything that escapes the
// check, crashes, leaks or hangs is a finding (the command line does not catch around the check either).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "FuzzFiles.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/GameStatics.h"

namespace {

namespace fs = std::filesystem;

struct ContentFile {
    const char* path;  // relative to the content folder
    std::string_view text;
};

// The selector of a file is its index here: keep the order, the corpus relies on it.
constexpr ContentFile kFiles[] = {
    {"scenes/build.json", R"({"scenes": ["Boot", "Arena"]})"},
    {"scenes/Boot.json", R"({
  "objects": [
    {
      "name": "Boot",
      "components": [
        {"type": "TarnCacheEntry"},
        {"type": "AllocationComponentsEntry"},
        {"type": "GameStartup", "fields": {"gameSetup": {"targetFrameRate": 60, "applyFrameRate": true}}},
        {"type": "GameProgressionDatabase"},
        {"type": "SceneLoader"},
        {"type": "LastLevelSceneLoader"}
      ]
    }
  ]
})"},
    {"scenes/Arena.json", R"({
  "objects": [
    {
      "name": "Level",
      "components": [
        {"type": "TarnCacheEntry"},
        {"type": "GameStateMachine", "fields": {"_startState": "Running"}},
        {"type": "Level", "fields": {"_sceneNumber": 1}}
      ]
    },
    {
      "name": "Floor",
      "transform": {"position": [0, -0.5, 0]},
      "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}, {"type": "NavMeshSurface"}]
    },
    {
      "name": "Wall",
      "layer": 3,
      "transform": {"position": [2, 1, 0], "rotation": [0, 45, 0], "scale": [1, 2, 1]},
      "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
        {"type": "NavMeshObstacle", "fields": {"size": [1, 1, 1], "carve": true}},
        {"type": "Rotator", "enabled": false, "fields": {"speed": 30}}
      ]
    },
    {"template": "Rocket", "name": "Rocket", "transform": {"position": [0, 1, 0]}},
    {
      "name": "Spawner",
      "components": [
        {"type": "SpawnPrefabsByRandomSpawnPoints", "fields": {"_prefabs": [{"template": "Rocket"}], "_count": [1, 2]}}
      ],
      "children": [{"name": "Point", "transform": {"position": [3, 0, 3]}}]
    },
    {
      "name": "Ammo",
      "active": false,
      "components": [{"type": "WeaponAmmunition", "fields": {"ammoPreset": {"asset": "BulletsAmmo"}}}]
    },
    {
      "name": "HUD",
      "components": [{"type": "Canvas"}],
      "children": [
        {
          "name": "Timer",
          "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [200, 60]}},
            {"type": "TextLabel", "fields": {"text": "60"}},
            {"type": "UiValueContainerText", "fields": {"textUi": {"object": "HUD/Timer"}}},
            {"type": "GameSessionTimer", "fields": {"valueContainer": {"object": "HUD/Timer"}, "timeToLose": 60}},
            {"type": "TarnCacheInstallMachine"}
          ]
        }
      ]
    }
  ]
})"},
    {"templates/Rocket.json", R"({
  "name": "Rocket",
  "components": [
    {"type": "SphereCollider", "fields": {"radius": 0.15}},
    {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false}},
    {
      "type": "RocketBullet",
      "fields": {
        "rigidbody": {"object": "Rocket"},
        "projectileType": "Explosive",
        "ignoreSenderDamage": true,
        "overlapSettings": {"searchLayer": 256, "unitRoot": {"object": "Rocket"}, "overlapType": "Sphere", "sphereRadius": 2.5},
        "effectToReplace": {"template": "Explosion"}
      }
    }
  ]
})"},
    {"templates/Explosion.json", R"({
  "name": "Explosion",
  "components": [
    {"type": "ParticleEffect", "fields": {"looping": false, "duration": 1.0, "playOnAwake": false}},
    {"type": "PlayParticleOnEnable"}
  ],
  "children": [{"name": "Flash"}]
})"},
    {"assets/BulletsAmmo.json", R"({"type": "AmmoPreset", "fields": {"type": "Bullets", "maxAmmo": 240, "defaultAmmo": 240}})"},
    {"assets/LauncherPreset.json", R"({
  "type": "WeaponPreset",
  "fields": {
    "weaponType": "RocketLauncher",
    "weaponStateType": "Handed",
    "modelPrefab": {"template": "Rocket"},
    "damage": 100,
    "delayUntilPerformAttack": 0.3,
    "delayUntilEndAttack": 0.8,
    "shakeProfile": {"asset": "LightShake"},
    "recommendedShotDistance": 9.0
  }
})"},
    {"assets/LightShake.json", R"({"type": "ShakeProfile", "fields": {"frequency": 2.0, "intensity": 0.6, "time": 0.15, "delay": 0}})"},
    {"resources/CoreSettings.json", R"({
  "type": "CoreSettings",
  "fields": {
    "levelScenePrefix": "Level_",
    "loadNextSceneDelayForClaimButton": 0.5,
    "clearTweensOnSceneExit": true,
    "scenesLooped": true,
    "loopRangeLevel": [1, 3]
  }
})"},
    {"resources/PhysicsSettings.json", R"({"type": "PhysicsSettings", "fields": {"gravity": [0, -9.81, 0], "collisionMatrix": [4294967295, 4294967295, 255]}})"},
    {"resources/NavMeshBakeSettings.json", R"({
  "type": "NavMeshBakeSettings",
  "fields": {"agentRadius": 0.4, "agentHeight": 2.0, "agentMaxClimb": 0.4, "agentMaxSlope": 45, "cellSize": 0.2, "cellHeight": 0.1}
})"},
};

fs::path MakeContentFolder() {
    const fs::path root = fuzz::MakeScratchFolder("rankfire-fuzz-content");
    for (const char* folder : {"scenes", "templates", "assets", "resources"}) fs::create_directory(root / folder);
    for (const ContentFile& file : kFiles) fuzz::WriteFile(root / file.path, file.text);
    return root;
}

void CheckContent(const fs::path& root) {
    support::ResetGameStatics();
    engine::content::ContentLibrary::Get().SetRoot(root.string());
    engine::content::SceneManager::Reset();
    {
        engine::World world;
        engine::content::ErrorSink errors;
        engine::content::CheckContent(errors);
        // What the command line prints: the messages are built from the damaged input too.
        for (const engine::content::ContentError& e : errors.Errors()) (void)e.ToString();
    }
    support::ResetGameStatics();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader logs what it skips; a line per input would only slow the run down.
    engine::Log::SetConsoleMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = MakeContentFolder();
    if (size == 0) return -1;  // no selector: nothing to try, and not worth keeping in the corpus
    const ContentFile& damaged = kFiles[data[0] % std::size(kFiles)];
    fuzz::WriteFile(root / damaged.path, data + 1, size - 1);
    CheckContent(root);
    fuzz::WriteFile(root / damaged.path, damaged.text);
    return 0;
}
