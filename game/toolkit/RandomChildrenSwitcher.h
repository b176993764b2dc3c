#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// At start leaves one child, drawn at random, switched on and every other child off: one of several looks.
class RandomChildrenSwitcher : public engine::Component {
public:
    engine::SceneObject* ActiveObject() const { return _activeObject.Get(); }

    void Start() override;

private:
    engine::Ref<engine::SceneObject> _activeObject;
};

}  // namespace game
