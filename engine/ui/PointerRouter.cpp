#include "engine/ui/PointerRouter.h"

#include <exception>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
bool HasHandler(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.GetComponentAt(i);
        if (c.IsActiveAndEnabled() && dynamic_cast<const IPointerHandler*>(&c) != nullptr) return true;
    }
    return false;
}
}  // namespace

SceneObject* PointerRouter::HandlerAt(UiSystem& ui, Vector2 point) {
    for (SceneObject* o = ui.Raycast(point); o != nullptr; o = o->GetParent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

void PointerRouter::Deliver(SceneObject* target, Hook hook, const PointerEvent& event) {
    if (target == nullptr) return;
    const Ref<SceneObject> alive(target);
    // By index: a handler may add or destroy components of its object.
    for (std::size_t i = 0; alive && i < target->ComponentCount(); ++i) {
        Component& c = target->GetComponentAt(i);
        auto* handler = dynamic_cast<IPointerHandler*>(&c);
        if (handler == nullptr || !c.IsActiveAndEnabled()) continue;
        try {
            (handler->*hook)(event);
        } catch (const std::exception& e) {
            World::ReportFailure(e, &c);
        }
    }
}

void PointerRouter::Route(UiSystem& ui) {
    const bool held = Input::GetMouseButton(0);
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const Vector2 position = Input::MousePosition();
    const Vector2 pressPoint = Input::MouseDownPosition();

    // Up and down in one frame while still held: the earlier press ended before this one began. Where it was
    // let go is not kept; the new press point, moments later, stands in for it.
    if (up && down && held) Release(ui, pressPoint);
    if (down) {
        Hover(ui, pressPoint);
        Press(ui, pressPoint);
    }
    Hover(ui, position);
    if (up && !held) Release(ui, position);
}

void PointerRouter::Press(UiSystem& ui, Vector2 point) {
    _pressPosition = point;
    SceneObject* target = HandlerAt(ui, point);
    _pressed = Ref<SceneObject>(target);
    Deliver(target, &IPointerHandler::OnPointerDown, {point, point});
}

void PointerRouter::Release(UiSystem& ui, Vector2 point) {
    SceneObject* over = HandlerAt(ui, point);
    const Ref<SceneObject> pressed = _pressed;
    _pressed.Reset();
    if (!pressed) return;
    const PointerEvent event{point, _pressPosition};
    Deliver(pressed.Get(), &IPointerHandler::OnPointerUp, event);
    // Its up handler may have switched the object off or destroyed it: then there is nothing left to click.
    if (pressed && pressed == over && HasHandler(*pressed)) Deliver(pressed.Get(), &IPointerHandler::OnPointerClick, event);
}

void PointerRouter::Hover(UiSystem& ui, Vector2 point) {
    SceneObject* over = HandlerAt(ui, point);
    if (_hovered == over) return;
    const PointerEvent event{point, _pressPosition};
    SceneObject* left = _hovered.Get();
    _hovered = Ref<SceneObject>(over);
    Deliver(left, &IPointerHandler::OnPointerExit, event);
    // The exit handlers may have destroyed the newcomer.
    if (_hovered) Deliver(_hovered.Get(), &IPointerHandler::OnPointerEnter, event);
}

}  // namespace engine
