#include "engine/ui/Canvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() { UiSystem::Get().Add(*this); }

void Canvas::OnDisable() {
    if (UiSystem* ui = World::Current().FindExtension<UiSystem>()) ui->Remove(*this);
}

bool Canvas::IsRootCanvas(const SceneObject& object) {
    if (object.GetComponent<Canvas>() == nullptr) return false;
    const SceneObject* parent = object.GetParent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

RANKFIRE_COMPONENT(Canvas) { t.Field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace engine
