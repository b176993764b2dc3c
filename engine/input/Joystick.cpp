#include "engine/input/Joystick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/JoystickSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool g_leftHanded = false;

}  // namespace

void Joystick::SetLeftHanded(bool leftHanded) { g_leftHanded = leftHanded; }

bool Joystick::LeftHanded() { return g_leftHanded; }

void Joystick::OnEnable() { JoystickSystem::Get().Add(*this); }

void Joystick::Refresh() {
    _scriptedActive = _pendingScriptedActive;
    _scriptedDirection = Shape(_pendingScriptedDirection);

    if (!Input::Exists()) {
        _dragging = false;
        _pointerDirection = Vector2::zero();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        // Where the press landed, not where the pointer moved to later in the same frame.
        const Vector2 press = Input::MouseDownPosition();
        _dragging = InArea(press);
        _origin = press;
    }
    // Also ends a press that went down and up within this frame.
    if (!Input::GetMouseButton(0)) _dragging = false;

    if (!_dragging) {
        _pointerDirection = Vector2::zero();
        return;
    }
    const Vector2 offset = Input::MousePosition() - _origin;
    // A range of 0 or less would divide by nothing: any drag is then full deflection.
    _pointerDirection = Shape(handleRange > 0.0f ? offset / handleRange : offset.normalized());
}

void Joystick::OnDisable() {
    if (auto* sticks = World::Current().FindExtension<JoystickSystem>()) sticks->Remove(*this);
    // A press seen before disabling must not steer again when re-enabled without a new press.
    _dragging = false;
    _pointerDirection = Vector2::zero();
}

void Joystick::SetScriptedDirection(Vector2 direction) {
    _pendingScriptedActive = true;
    _pendingScriptedDirection = direction;
}

void Joystick::ClearScriptedDirection() {
    _pendingScriptedActive = false;
    _pendingScriptedDirection = Vector2::zero();
}

Vector2 Joystick::Shape(Vector2 deflection) const {
    const Vector2 clamped = Vector2::ClampMagnitude(deflection, 1.0f);
    const float zone = Mathf::Clamp01(deadZone);
    return clamped.sqrMagnitude() < zone * zone ? Vector2::zero() : clamped;
}

Rect Joystick::Area() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Rect area = rect != nullptr ? rect->ScreenRect() : Rect{areaMin, areaMax};
    if (!g_leftHanded) return area;
    const auto width = static_cast<float>(Screen::Width());
    return {{width - area.max.x, area.min.y}, {width - area.min.x, area.max.y}};
}

bool Joystick::InArea(Vector2 p) const {
    if (!Area().Contains(p)) return false;
    // A press on a button or any other element that catches the pointer is that element's, not a drag.
    UiSystem* ui = World::Current().FindExtension<UiSystem>();
    return ui == nullptr || ui->Raycast(p) == nullptr;
}

RANKFIRE_COMPONENT(Joystick) {
    t.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("areaMin", &Joystick::areaMin)
        .Field("areaMax", &Joystick::areaMax);
}

}  // namespace engine
