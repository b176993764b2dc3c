#pragma once
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::content {

// A deep copy of a template's prototype or of a live object: every registered field of every component is
// copied; references inside the copied tree point to the copies, references outside it are kept. The copy
// gets its lifecycle calls as any created object (at once, or when the caller's LifecycleBatch closes).
// A component whose type is not registered cannot be copied: that is a Failure naming it.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
SceneObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
// Into a given scene (scene loading builds into a scene that is not yet the active one).
SceneObject& Instantiate(const Template& source, SceneObject* parent, Scene& scene);

}  // namespace engine::content
