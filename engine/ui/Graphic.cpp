/*
 * Computes the shown alpha afresh on each call, so changes to a group above need no notification.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Graphic::ShownAlpha() const { return color.a * CanvasGroup::GroupAlphaOf(GetSceneObject()); }

RANKFIRE_ABSTRACT(Graphic) { t.Field("color", &Graphic::color); }

}  // namespace engine
