#pragma once
#include "engine/core/Transform.h"
#include "game/frame/SmartScript.h"

namespace game {

// Marks a scene object for lookups by type; unrelated to the unit root.
class UnitTag : public SmartScript {
public:
    engine::Transform& CachedTransform() {
        if (_transform == nullptr) _transform = &GetTransform();
        return *_transform;
    }

private:
    // A component never outlives its own transform.
    engine::Transform* _transform = nullptr;
};

// The player's root object, next to its PlayerUnit.
class Player final : public UnitTag {};
class Enemy final : public UnitTag {};

}  // namespace game
