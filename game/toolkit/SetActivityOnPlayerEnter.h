#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Switches a scene object on or off every time the player enters its trigger volume.
class SetActivityOnPlayerEnter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    bool _activityStateOnPlayerEnter = false;
    engine::Ref<engine::SceneObject> _target;
};

}  // namespace game
