/*
 * Gives components short typed lookups that forward to the scene object or the current world. The
 * singular ones pass their result through Single, which decides between returning nullptr and
 * failing. The plural ones return whatever was found, and for them an empty vector is the sign of
 * no match. Nothing is remembered between calls.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace game {

// Component base with typed lookups on the own object, its descendants, its ancestors and the whole scene.
// Singular lookups with canBeNull = false fail when nothing is found.
class SmartScript : public engine::Component {
public:
    template <typename T>
    T* Get(bool canBeNull = true) const {
        // With the default canBeNull = true, the caller has to test the result before using it.
        return Single<T>(GetSceneObject().GetComponent<T>(), canBeNull);
    }
    // The flag has no effect here or in the other plural lookups: passing false does not make an
    // empty result fail.
    template <typename T>
    std::vector<T*> Gets(bool /*canBeNull*/ = true) const {
        return GetSceneObject().GetComponents<T>();
    }
    template <typename T>
    T* ChildrenGet(bool canBeNull = true) const {
        return Single<T>(GetSceneObject().GetComponentInChildren<T>(), canBeNull);
    }
    template <typename T>
    std::vector<T*> ChildrenGets(bool /*canBeNull*/ = true) const {
        return GetSceneObject().GetComponentsInChildren<T>();
    }
    template <typename T>
    T* ParentGet(bool canBeNull = true) const {
        return Single<T>(GetSceneObject().GetComponentInParent<T>(), canBeNull);
    }
    template <typename T>
    std::vector<T*> ParentGets(bool /*canBeNull*/ = true) const {
        return GetSceneObject().GetComponentsInParent<T>();
    }
    // Searches the whole current world, so the result may belong to an object unrelated to this
    // one.
    template <typename T>
    T* Find(bool canBeNull = true) const {
        return Single<T>(engine::World::Current().FindObjectOfType<T>(), canBeNull);
    }
    template <typename T>
    std::vector<T*> Finds(bool /*canBeNull*/ = true) const {
        return engine::World::Current().FindObjectsOfType<T>();
    }

private:
    template <typename T>
    T* Single(T* result, bool canBeNull) const {
        // A found component is returned whatever the flag says; only nullptr with canBeNull =
        // false reaches the throw.
        if (result != nullptr || canBeNull) return result;
        // The message names both the type sought and the object that asked.
        throw engine::Failure("Single NOT found " + engine::FullTypeName(typeid(T)) + " for " + GetName() + "!");
    }
};

}  // namespace game
