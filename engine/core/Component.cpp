/*
 * Reaches the transform and name through the owning scene object, which must be set first, and
 * passes enable changes on to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _sceneObject->GetTransform(); }

const std::string& Component::GetName() const { return _sceneObject->GetName(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored by now, so it holds even when no world call follows.
    if (_destroying || !_sceneObject->ActiveInHierarchy()) return;
    World& world = World::Current();
    if (enabled)
        world.EnableComponent(*this);
    else
        world.DisableComponent(*this);
}

}  // namespace engine
