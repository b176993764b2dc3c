#include "game/frame/GameStartup.h"
#include "engine/content/TypeRegistry.h"

#include "engine/core/World.h"
#include "game/frame/AllocationComponents.h"
#include "game/frame/Refs.h"

namespace game {

void GameStartup::Awake() {
    if (gameSetup.applyFrameRate) LockFrameRate();
    InjectComponents();
}

void GameStartup::LockFrameRate() { engine::World::Current().Clock().SetTargetFrameRate(gameSetup.targetFrameRate); }

void GameStartup::InjectComponents() {
    // The camera, virtual camera, joystick and weapon template container join here as their types arrive.
}

void GameStartup::OnDestroy() {
    Refs::Reset();
    AllocationComponents::Reset();
}


RANKFIRE_RECORD(GameSetup) {
    t.Field("targetFrameRate", &GameSetup::targetFrameRate).Field("applyFrameRate", &GameSetup::applyFrameRate);
}
RANKFIRE_COMPONENT(GameStartup) { t.Field("gameSetup", &GameStartup::gameSetup); }

}  // namespace game
