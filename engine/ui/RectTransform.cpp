/*
 * Finds where an object lands by recursion: PlacementOf asks for the parent's placement, which
 * asks for its own parent's, until an object without a parent gets the full screen. On the way
 * back PlacementIn lays each rect out in its parent's frame and, under a canvas, adds the object's
 * own scale, move and turn. LocalPositionAt solves the same mapping backwards. No placement is
 * kept here, so a caller walking down a tree saves the repeated climb by passing each result to
 * PlacementIn for the children.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/camera/FilmingCamera.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

Vector2 PivotPoint(const SceneObject& object, const Rect& rect) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rect.min + Vector2::Scale(rt != nullptr ? rt->pivot : kCentre, rect.size());
}

// `object`'s rect in its parent's frame, as the anchors give it, before its own transform.
Rect LaidOutIn(const SceneObject& object, const UiPlacement& parent) {
    const SceneObject* parentObject = object.GetParent();
    const Canvas* fitting = parentObject != nullptr ? parentObject->GetComponent<Canvas>() : nullptr;
    // The safe area is on the screen: fitted there, and brought back into the parent's frame.
    const Rect inside = fitting != nullptr && parent.Invertible()
                            ? parent.FromScreen(fitting->ContentRect(parent.ScreenRect()))
                            : parent.rect;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? rect->RectIn(inside) : inside;
}

UiPlacement RootPlacement(const Canvas& canvas) {
    // Kept between calls: finding the camera allocates nothing once it has grown.
    static std::vector<Camera*> cameras;
    const Camera* camera = canvas.IsWorldSpace() ? FilmingCameraOf(World::Current(), cameras) : nullptr;
    // A canvas that yields no placement collapses to zero scale, and its subtree inherits that.
    return canvas.RootPlacement(camera, Screen::FullRect().size()).value_or(UiPlacement::Nowhere());
}

UiPlacement ParentPlacement(const SceneObject& object) {
    const SceneObject* parent = object.GetParent();
    return parent != nullptr ? PlacementOf(*parent) : UiPlacement::Unmapped(Screen::FullRect(), false);
}

}  // namespace

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 anchorsMin = parent.min + Vector2::Scale(anchorMin, parent.size());
    const Vector2 anchorsMax = parent.min + Vector2::Scale(anchorMax, parent.size());
    const Vector2 size = anchorsMax - anchorsMin + sizeDelta;
    // Along one axis, a parent from 0 to 200 with anchors 0 and 1, pivot 0.5 and sizeDelta -20
    // gives size 180, reference 100 and min 10, so the rect runs from 10 to 190.
    const Vector2 reference = anchorsMin + Vector2::Scale(pivot, anchorsMax - anchorsMin);
    const Vector2 min = reference + anchoredPosition - Vector2::Scale(pivot, size);
    return Rect::FromMinSize(min, size);
}

Rect RectTransform::ScreenRect() const { return LayoutRectOf(GetSceneObject()); }

UiPlacement PlacementIn(const SceneObject& object, const UiPlacement& parent) {
    if (Canvas::IsRootCanvas(object)) return RootPlacement(*object.GetComponent<Canvas>());
    const Rect rect = LaidOutIn(object, parent);
    if (!parent.underCanvas) return UiPlacement::Unmapped(rect, false);
    const Transform& transform = object.GetTransform();
    const Vector3 scale = transform.LocalScale();
    const Vector3 move = transform.LocalPosition();
    const Vector2 pivot = PivotPoint(object, rect);
    // The pivot is the fixed point of the scale: with an identity parent, pivot 100, scale 2 and
    // move 10, the pivot lands on 110 and an edge at 50 lands on 10.
    const UiPlacement placed = parent.Then(pivot, {scale.x, scale.y}, {move.x, move.y}, rect);
    // A turn about the screen's normal: the z part of the rotation (the UI has no depth to turn in).
    const Quaternion rotation = transform.LocalRotation();
    if (rotation.z == 0.0f) return placed;
    // A turn by an angle about z stores the sine and cosine of half of it in z and w, hence the
    // doubling. The pivot is mapped through `placed`, so the turn centres on where it stands after
    // the move.
    return placed.TurnedAbout(placed.ToScreen(pivot), 2.0f * std::atan2(rotation.z, rotation.w));
}

UiPlacement PlacementOf(const SceneObject& object) { return PlacementIn(object, ParentPlacement(object)); }

Rect LayoutRectOf(const SceneObject& object) { return PlacementOf(object).ScreenRect(); }

Vector2 ScreenPointOf(const SceneObject& object) {
    const UiPlacement placed = PlacementOf(object);
    return placed.ToScreen(PivotPoint(object, placed.rect));
}

Vector3 LocalPositionAt(const SceneObject& object, Vector2 screenPoint) {
    const Vector3 current = object.GetTransform().LocalPosition();
    const UiPlacement parent = ParentPlacement(object);
    if (Canvas::IsRootCanvas(object) || !parent.underCanvas || !parent.Invertible()) return current;
    // The object's own scale leaves its pivot in place, so only the parent's mapping counts. With
    // parent scale 2, no offset and the pivot laid out at 100, screen point 240 is 120 in the
    // frame and the move is 20.
    const Vector2 move = parent.FromScreen(screenPoint) - PivotPoint(object, LaidOutIn(object, parent));
    return {move.x, move.y, current.z};
}

void PlaceAtScreenPoint(SceneObject& object, Vector2 screenPoint) {
    object.GetTransform().SetLocalPosition(LocalPositionAt(object, screenPoint));
}

RANKFIRE_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
