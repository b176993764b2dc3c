/*
 * Answers what a canvas group does to the pointer and to the alpha of its subtree.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Looks at this object only, so groups on ancestors need their own call.
bool CanvasGroup::LetsPointerIn(const SceneObject& object) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    return group == nullptr || !group->IsEnabled() || (group->blocksRaycasts && group->alpha > 0.0f);
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no group gives 1.
float CanvasGroup::GroupAlphaOf(const SceneObject& object) {
    float product = 1.0f;
    for (const SceneObject* o = &object; o != nullptr; o = o->GetParent())
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>(); group && group->IsEnabled())
            product *= group->alpha;
    return product;
}

RANKFIRE_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
