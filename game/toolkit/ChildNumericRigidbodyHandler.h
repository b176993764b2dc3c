#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/SmartScript.h"

namespace game {

// Holds the bodies under it still (kinematic) and lets a given number of them go, counted from the first or from
// the last: a wall that crumbles piece by piece.
class ChildNumericRigidbodyHandler : public SmartScript {
public:
    bool _isFromTop = false;  // counts from the last body
    std::vector<engine::Ref<engine::Rigidbody>> _children;  // its bodies under it when left empty

    std::size_t ChildCount() const { return GetTransform().ChildCount(); }
    // Clamped to 0 .. the number of bodies; `callback` (when given) sees every body handled.
    void SetNonKinematicCount(int value, const std::function<void(engine::Rigidbody&)>& callback = {});

    void Awake() override;
};

}  // namespace game
