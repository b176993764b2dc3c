#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool CatchesPointer(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.GetComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (const auto* target = dynamic_cast<const IPointerTarget*>(&c); target && target->CatchesPointer())
            return true;
    }
    return false;
}

// Children before their parent and later siblings before earlier ones: the reverse of the draw order, so the
// first catcher found is the topmost.
SceneObject* TopmostIn(SceneObject& object, const UiPlacement& placed, Vector2 point) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed() || !CanvasGroup::LetsPointerIn(object))
        return nullptr;
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        SceneObject& child = object.GetChild(i);
        if (SceneObject* hit = TopmostIn(child, PlacementIn(child, placed), point)) return hit;
    }
    return placed.ScreenRect().Contains(point) && CatchesPointer(object) ? &object : nullptr;
}

}  // namespace

// Every floating hit number is a canvas of its own, and a busy fight shows dozens at once: room for them from the
// start, so that a new peak costs no allocation in the middle of a frame.
UiSystem::UiSystem(World&) { _canvases.reserve(128); }

UiSystem& UiSystem::Get() { return World::Current().Extension<UiSystem>(); }

void UiSystem::Add(Canvas& canvas) {
    for (const Ref<Canvas>& c : _canvases)
        if (c == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

void UiSystem::SortCanvases() {
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const Canvas* before = _canvases[j - 1].Get();
            const Canvas* after = _canvases[j].Get();
            if (before == nullptr || after == nullptr || before->sortingOrder <= after->sortingOrder) break;
            std::swap(_canvases[j - 1], _canvases[j]);
        }
    }
}

const std::vector<Ref<Canvas>>& UiSystem::CanvasesBackToFront() {
    SortCanvases();
    return _canvases;
}

bool UiSystem::DrawsTree(const Canvas* canvas) {
    return canvas != nullptr && canvas->IsActiveAndEnabled() && Canvas::IsRootCanvas(canvas->GetSceneObject());
}

SceneObject* UiSystem::Raycast(Vector2 screenPoint) {
    const std::vector<Ref<Canvas>>& canvases = CanvasesBackToFront();
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i].Get();
        // A label over a unit is not a control.
        if (!DrawsTree(canvas) || canvas->IsWorldSpace()) continue;
        SceneObject& root = canvas->GetSceneObject();
        if (SceneObject* hit = TopmostIn(root, PlacementOf(root), screenPoint)) return hit;
    }
    return nullptr;
}

void UiSystem::BeginFrame(World&) {
    if (Input::Exists()) _router.Route(*this);
}

}  // namespace engine
