#pragma once
#include "engine/core/SceneObject.h"

namespace game {

// What a collectables picker picks up.
class ICollectable {
public:
    virtual ~ICollectable() = default;
    virtual bool IsPicked() const = 0;
    // `owner`: the picker's object.
    virtual void Pick(engine::SceneObject& owner) = 0;
};

}  // namespace game
