#include "engine/ui/Canvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() { UiSystem::Get().Add(*this); }

void Canvas::OnDisable() {
    if (UiSystem* ui = World::Current().FindExtension<UiSystem>()) ui->Remove(*this);
}

Rect Canvas::ContentRect(const Rect& ownRect) const {
    if (!fitSafeArea || !IsEnabled()) return ownRect;
    const Rect safe = ownRect.Intersection(Screen::SafeArea());
    // A canvas lying wholly under the notch has no safe part to fit into: its children keep its rect.
    return safe.HasArea() ? safe : ownRect;
}

bool Canvas::IsRootCanvas(const SceneObject& object) {
    if (object.GetComponent<Canvas>() == nullptr) return false;
    const SceneObject* parent = object.GetParent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

RANKFIRE_COMPONENT(Canvas) {
    t.Field("sortingOrder", &Canvas::sortingOrder).Field("fitSafeArea", &Canvas::fitSafeArea);
}

}  // namespace engine
