/*
 * Registers canvases with the UI system while they are enabled, and works out where a canvas tree
 * sits on the screen and which part of it the children may use. RootPlacement gives a root its
 * rect, from the screen size or from a camera projection; ContentRect then narrows a canvas's rect
 * for its children.
 */
#include "engine/ui/Canvas.h"

#include "engine/camera/Camera.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() { UiSystem::Get().Add(*this); }

// Uses a lookup that may find nothing: without a UI system in the world there is no registration
// to undo.
void Canvas::OnDisable() {
    if (UiSystem* ui = World::Current().FindExtension<UiSystem>()) ui->Remove(*this);
}

Rect Canvas::ContentRect(const Rect& ownRect) const {
    // A disabled canvas stops insetting its children but still passes its rect on.
    if (!fitSafeArea || !IsEnabled()) return ownRect;
    const Rect safe = ownRect.Intersection(Screen::SafeArea());
    // A canvas lying wholly under the notch has no safe part to fit into: its children keep its rect.
    return safe.HasArea() ? safe : ownRect;
}

std::optional<UiPlacement> Canvas::RootPlacement(const Camera* camera, Vector2 screenSize, float* depth) const {
    // Set before the early returns, so the caller's depth is defined even when no placement comes
    // back.
    if (depth != nullptr) *depth = 0.0f;
    if (!IsWorldSpace()) return UiPlacement::Unmapped(Rect::FromMinSize({}, screenSize), true);
    if (camera == nullptr) return std::nullopt;
    const Transform& transform = GetTransform();
    const Vector3 projected = camera->WorldToScreenPoint(transform.Position(), screenSize);
    // Written as a negation so that a NaN depth is rejected too.
    if (!(projected.z > 0.0f)) return std::nullopt;  // behind the camera: x and y mean nothing
    if (depth != nullptr) *depth = projected.z;
    // Without a RectTransform, the size and pivot a new one would have.
    const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    const Vector2 pivot = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f};
    const Vector2 size = rect != nullptr ? rect->sizeDelta : Vector2{100.0f, 100.0f};
    const Vector2 at{projected.x, projected.y};
    // Puts the pivot on the projected point: a 100 x 100 rect with a centred pivot at (400, 300)
    // starts at (350, 250). Scaling about the same point then leaves the pivot in place.
    const Rect own = Rect::FromMinSize(at - Vector2::Scale(pivot, size), size);
    const Vector3 scale = transform.LocalScale();
    return UiPlacement::Unmapped({}, true).Then(at, {scale.x, scale.y}, {}, own);
}

bool Canvas::IsRootCanvas(const SceneObject& object) {
    if (object.GetComponent<Canvas>() == nullptr) return false;
    const SceneObject* parent = object.GetParent();
    // The search starts at the parent, as the object's own canvas would otherwise count as an
    // ancestor.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

RANKFIRE_ENUM(CanvasRenderMode, {{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                 {CanvasRenderMode::WorldSpace, "WorldSpace"}});

RANKFIRE_COMPONENT(Canvas) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("fitSafeArea", &Canvas::fitSafeArea)
        .Field("renderMode", &Canvas::renderMode);
}

}  // namespace engine
