/*
 * Finds the spawner on its own object at the first trigger, keeps it, and passes each trigger on
 * to it.
 */
#include "game/toolkit/SpawnTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"

namespace game {

engine::SceneObject& SpawnTrigger::Trigger() {
    if (!_spawnerComponent) {
        _spawner = GetSceneObject().GetComponent<ISpawner>();
        if (_spawner == nullptr) throw engine::NullReferenceError("No spawner on " + GetName() + " to trigger.");
        _spawnerComponent = dynamic_cast<engine::Component*>(_spawner);
    }
    // Reached only with a spawner in hand, since a failed lookup throws above.
    return _spawner->Spawn();
}

RANKFIRE_COMPONENT(SpawnTrigger) { t.Method("Trigger", &SpawnTrigger::Trigger); }

}  // namespace game
