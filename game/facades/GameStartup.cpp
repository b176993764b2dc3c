/*
 * Prepares a scene and clears up after it. Awake sets the frame rate if asked and hands the
 * scene's shared objects to Refs; Start, which runs later, seeds the random generator if asked;
 * OnDestroy empties both registries.
 */
#include "game/facades/GameStartup.h"
#include "engine/content/TypeRegistry.h"

#include "engine/core/World.h"
#include "game/frame/AllocationComponents.h"
#include "game/frame/Refs.h"
#include "game/persistence/QMath.h"

namespace game {

void GameStartup::Awake() {
    // With applyFrameRate off, the clock keeps the target it already has.
    if (gameSetup.applyFrameRate) LockFrameRate();
    InjectComponents();
}

void GameStartup::Start() {
    if (gameSetup.seedRandom) QMath::Init();
}

void GameStartup::LockFrameRate() { engine::World::Current().Clock().SetTargetFrameRate(gameSetup.targetFrameRate); }

void GameStartup::InjectComponents() {
    // An empty reference is skipped by the registry.
    Refs::InjectAsSingle(mainCamera.Get());
    Refs::InjectAsSingle(virtualCamera.Get());
    Refs::InjectAsSingle(joystick.Get());
    Refs::InjectAsSingle(weaponPrefabContainer.Get());
}

// Both registries are reached statically and do not go away with the scene; without these resets
// their entries would carry over into the next one.
void GameStartup::OnDestroy() {
    Refs::Reset();
    AllocationComponents::Reset();
}

RANKFIRE_RECORD(GameSetup) {
    t.Field("targetFrameRate", &GameSetup::targetFrameRate)
        .Field("applyFrameRate", &GameSetup::applyFrameRate)
        .Field("seedRandom", &GameSetup::seedRandom);
}
RANKFIRE_COMPONENT(GameStartup) {
    t.Field("gameSetup", &GameStartup::gameSetup)
        .Field("mainCamera", &GameStartup::mainCamera)
        .Field("virtualCamera", &GameStartup::virtualCamera)
        .Field("joystick", &GameStartup::joystick)
        .Field("weaponPrefabContainer", &GameStartup::weaponPrefabContainer);
}

}  // namespace game
