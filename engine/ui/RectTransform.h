#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class SceneObject;

// A UI element's rectangle, anchored inside its parent's: the anchors are fractions of the parent rect (0 = left or
// bottom edge, 1 = right or top); equal anchors pin a point, apart they stretch with the parent. The pivot is the
// fraction of this rect that sits at `anchoredPosition` pixels from the anchors' reference point (the anchors'
// rect at the pivot's fractions), and `sizeDelta` is how many pixels the rect is larger than the anchors' rect.
//
// The parent rect is the nearest ancestor's: a root Canvas is the whole screen (or, world-space, its rect over
// its object), a Canvas that fits the safe area gives its children only the safe part of its rect, and an object
// without a RectTransform fills its own parent.
//
// Then the object's Transform, below a root canvas, moves and scales what the layout gave: its local scale (x,
// y) scales the rect, its text and its whole subtree about the rect's pivot (the centre without a
// RectTransform), and its local position (x, y) moves them by that many pixels; what is scaled moves with the
// scale of the elements above it. This is how tweens punch and fly UI. The identity transform changes nothing;
// rotation and z do not enter. Drawing and the pointer both place elements through PlacementIn, so what is
// seen is what is hit.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;   // pixels
    Vector2 sizeDelta{100.0f, 100.0f};  // pixels

    // This rect laid out inside `parent`, before any transform moves or scales it.
    Rect RectIn(const Rect& parent) const;
    // Where it is on the screen now, transforms applied.
    Rect ScreenRect() const;
};

// Where `object` lands, given where its parent does (the parent's own placement; for a root canvas it is not
// read). Allocates nothing.
UiPlacement PlacementIn(const SceneObject& object, const UiPlacement& parent);
// Where `object` lands now, through its ancestors from the root canvas (or the screen outside any canvas); a
// world-space canvas is projected through the filming camera, and is Nowhere while it is not seen.
UiPlacement PlacementOf(const SceneObject& object);
// The screen rect an object lays out its children in (see RectTransform); any object, UI or not.
Rect LayoutRectOf(const SceneObject& object);

// The screen point of `object`'s pivot: where game code sees a UI element stand.
Vector2 ScreenPointOf(const SceneObject& object);
// The local position that puts `object`'s pivot on `screenPoint` (z kept), for a tween to fly it there; its
// current one when that cannot be (a root canvas, an object outside any canvas, or a parent scaled
// to nothing).
Vector3 LocalPositionAt(const SceneObject& object, Vector2 screenPoint);
// Moves `object` so that its pivot stands on `screenPoint`.
void PlaceAtScreenPoint(SceneObject& object, Vector2 screenPoint);

}  // namespace engine
