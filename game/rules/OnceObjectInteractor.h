#pragma once
#include "engine/core/SceneObject.h"
#include "game/rules/OnceObjectInteractorBase.h"

namespace game {

// A one-shot touch zone for objects that carry a T: the first such object it accepts is the only one.
template <typename T>
class OnceObjectInteractor : public OnceObjectInteractorBase {
public:
    void CheckInteraction(engine::SceneObject& other) final {
        T* target = other.GetComponent<T>();
        if (target == nullptr || isObjectInside || !CanInteract(other)) return;
        isObjectInside = true;
        OnInteract(*target);
    }

protected:
    OnceObjectInteractor() = default;
    virtual bool CanInteract(engine::SceneObject& /*other*/) { return true; }
    virtual void OnInteract(T& target) = 0;
};

}  // namespace game
