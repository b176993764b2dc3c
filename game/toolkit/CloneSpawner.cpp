#include "game/toolkit/CloneSpawner.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/toolkit/RandomElement.h"

namespace game {

void CloneSpawner::Start() {
    const engine::Transform& own = GetTransform();
    if (own.ChildCount() == 0) throw engine::Failure("No children in spawner!");
    for (std::size_t i = 0; i < own.ChildCount(); ++i) _prefabs.emplace_back(&own.GetChild(i).GetSceneObject());
}

engine::SceneObject& CloneSpawner::Spawn() {
    const engine::SceneObject* model = RandomElement(_prefabs).Get();
    if (model == nullptr) throw engine::NullReferenceError("A child that " + GetName() + " copies is gone.");
    return engine::content::Instantiate(*model, GetTransform().Position(), engine::Quaternion::identity(),
                                        &GetSceneObject());
}

// The models come from the children at start, so that a copy of the spawner takes its own.
RANKFIRE_COMPONENT(CloneSpawner) {}

}  // namespace game
