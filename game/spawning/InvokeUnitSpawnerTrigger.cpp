#include "game/spawning/InvokeUnitSpawnerTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/frame/AllocationComponents.h"
#include "game/units/Unit.h"

namespace game {

void InvokeUnitSpawnerTrigger::OnFirstEnable() {
    collider = Get<engine::Collider>(false);
    collider->isTrigger = true;
    // The shape was registered as it was; the flag only counts once the collider is rebuilt.
    collider->RefreshShape();
}

void InvokeUnitSpawnerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!AllocationComponents::Has<PlayerUnit>(other.GetSceneObject())) return;
    unitSpawner->Spawn();
    // Once only: the object goes at the end of the frame, or its collider stops reporting entries now.
    if (destroy)
        engine::World::Current().Destroy(&GetSceneObject());
    else if (engine::Collider* own = collider.Get())
        own->SetEnabled(false);
}

RANKFIRE_COMPONENT(InvokeUnitSpawnerTrigger) {
    t.Field("unitSpawner", &InvokeUnitSpawnerTrigger::unitSpawner)
        .Field("destroy", &InvokeUnitSpawnerTrigger::destroy);
}

}  // namespace game
