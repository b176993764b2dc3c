#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

// Picks up the collectables whose colliders touch its object's (on the player).
class CollectablesPicker : public engine::Component {
public:
    // After each pick, with the picker's own object.
    engine::Event<engine::SceneObject&> Picked;

    // An item not yet picked on the other collider's object is picked for this object.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
