/*
 * Picks one template from the content-set list and instantiates it as a child of the spawner. An
 * empty list throws in RandomElement.
 */
#include "game/toolkit/PrefabSpawner.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/toolkit/RandomElement.h"

namespace game {

engine::SceneObject& PrefabSpawner::Spawn() {
    const engine::content::TemplateRef& chosen = RandomElement(_prefabs);
    // Comes before the dereference below, which needs an actual prototype behind the chosen
    // reference.
    chosen.RequirePrototype("spawned");
    return engine::content::Instantiate(*chosen.Get(), GetTransform().Position(), engine::Quaternion::identity(),
                                        &GetSceneObject());
}

RANKFIRE_COMPONENT(PrefabSpawner) { t.Field("_prefabs", &PrefabSpawner::_prefabs); }

}  // namespace game
