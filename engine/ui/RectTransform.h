#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

// A UI element's rectangle, anchored inside its parent's: the anchors are fractions of the parent rect (0 = left or
// bottom edge, 1 = right or top); equal anchors pin a point, apart they stretch with the parent. The pivot is the
// fraction of this rect that sits at `anchoredPosition` pixels from the anchors' reference point (the anchors'
// rect at the pivot's fractions), and `sizeDelta` is how many pixels the rect is larger than the anchors' rect.
//
// The parent rect is the nearest ancestor's: a root Canvas is the whole screen, a Canvas that fits the safe area
// gives its children only the safe part of its rect, and an object without a RectTransform fills its own parent. Position, rotation and scale of the Transform do not enter the layout.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;   // pixels
    Vector2 sizeDelta{100.0f, 100.0f};  // pixels

    // This rect laid out inside `parent` (screen pixels).
    Rect RectIn(const Rect& parent) const;
    // Where it is on the screen now.
    Rect ScreenRect() const;
};

// The screen rect an object lays out its children in (see RectTransform); any object, UI or not.
Rect LayoutRectOf(const SceneObject& object);
// `object`'s rect, given the rect its parent lays it out in.
Rect LayoutRectIn(const SceneObject& object, const Rect& parentRect);

}  // namespace engine
