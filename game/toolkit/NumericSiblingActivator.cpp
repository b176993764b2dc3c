#include "game/toolkit/NumericSiblingActivator.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace game {

void NumericSiblingActivator::SetActiveChildrenCount(int value) {
    engine::SceneObject& own = GetSceneObject();
    const int count = static_cast<int>(own.ChildCount());
    const int on = engine::Mathf::Clamp(value, 0, count);
    for (int i = 0; i < count; ++i) own.GetChild(static_cast<std::size_t>(i)).SetActive(false);
    // Counted from the last child, the count is the same as from the first: asking for v shows v.
    for (int i = 0; i < on; ++i)
        own.GetChild(static_cast<std::size_t>(_isFromTopToBottom ? i : count - 1 - i)).SetActive(true);
}

RANKFIRE_COMPONENT(NumericSiblingActivator) {
    t.Field("_isFromTopToBottom", &NumericSiblingActivator::_isFromTopToBottom);
}

}  // namespace game
