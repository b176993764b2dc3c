/*
 * Turns a trigger contact into a pick and then announces it through Picked.
 */
#include "game/economy/CollectablesPicker.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/ICollectable.h"

namespace game {

void CollectablesPicker::OnTriggerEnter(engine::Collider& other) {
    ICollectable* collectable = other.GetSceneObject().GetComponent<ICollectable>();
    // A picked item can stay in the scene for a while and be touched again; this test keeps Pick
    // from throwing then.
    if (collectable == nullptr || collectable->IsPicked()) return;
    engine::SceneObject& self = GetSceneObject();
    collectable->Pick(self);
    Picked.Invoke(self);
}

RANKFIRE_COMPONENT(CollectablesPicker) {}

}  // namespace game
