/*
 * Makes the listed bodies kinematic on waking, then releases a requested number of them from one
 * end of the list. An empty list is filled from the children at the first request and kept for
 * later ones.
 */
#include "game/toolkit/ChildNumericRigidbodyHandler.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

void ChildNumericRigidbodyHandler::Awake() {
    for (const auto& body : _children)
        if (engine::Rigidbody* b = body.Get()) b->isKinematic = true;
}

void ChildNumericRigidbodyHandler::SetNonKinematicCount(int value,
                                                        const std::function<void(engine::Rigidbody&)>& callback) {
    if (_children.empty())
        for (engine::Rigidbody* body : ChildrenGets<engine::Rigidbody>()) _children.emplace_back(body);
    const int count = static_cast<int>(_children.size());
    // The value is a total, not an addition: asking for 2 and then for 3 lets one more body go.
    const int handled = engine::Mathf::Clamp(value, 0, count);
    // Counted from the last body, the count is the same as from the first: asking for v lets v go.
    for (int i = 0; i < handled; ++i) {
        // With five bodies counted from the last, i = 0, 1, 2 picks indices 4, 3, 2.
        engine::Rigidbody* body = _children[static_cast<std::size_t>(_isFromTop ? count - 1 - i : i)].Get();
        if (body == nullptr) continue;
        // Called before the release, so it can still see whether the body was held; bodies freed
        // by an earlier request are passed again.
        if (callback) callback(*body);
        if (body->isKinematic) body->isKinematic = false;
    }
}

RANKFIRE_COMPONENT(ChildNumericRigidbodyHandler) {
    t.Field("_isFromTop", &ChildNumericRigidbodyHandler::_isFromTop)
        .Field("_children", &ChildNumericRigidbodyHandler::_children);
}

}  // namespace game
