#include "engine/ui/RectTransform.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 anchorsMin = parent.min + Vector2::Scale(anchorMin, parent.size());
    const Vector2 anchorsMax = parent.min + Vector2::Scale(anchorMax, parent.size());
    const Vector2 size = anchorsMax - anchorsMin + sizeDelta;
    const Vector2 reference = anchorsMin + Vector2::Scale(pivot, anchorsMax - anchorsMin);
    const Vector2 min = reference + anchoredPosition - Vector2::Scale(pivot, size);
    return Rect::FromMinSize(min, size);
}

Rect RectTransform::ScreenRect() const { return LayoutRectOf(GetSceneObject()); }

Rect LayoutRectIn(const SceneObject& object, const Rect& parentRect) {
    if (Canvas::IsRootCanvas(object)) return Screen::FullRect();
    const SceneObject* parent = object.GetParent();
    const Canvas* fitting = parent != nullptr ? parent->GetComponent<Canvas>() : nullptr;
    const Rect inside = fitting != nullptr ? fitting->ContentRect(parentRect) : parentRect;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? rect->RectIn(inside) : inside;
}

Rect LayoutRectOf(const SceneObject& object) {
    const SceneObject* parent = object.GetParent();
    return LayoutRectIn(object, parent != nullptr ? LayoutRectOf(*parent) : Screen::FullRect());
}

RANKFIRE_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
