#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ISpawner.h"

namespace game {

// Sets off the spawner on its own object.
class SpawnTrigger : public engine::Component {
public:
    // The object the spawner made; a Failure when the object carries no spawner.
    engine::SceneObject& Trigger();

private:
    ISpawner* _spawner = nullptr;
    // Tells whether _spawner still lives: it is looked up again only after it went.
    engine::Ref<engine::Component> _spawnerComponent;
};

}  // namespace game
