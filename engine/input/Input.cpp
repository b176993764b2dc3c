#include "engine/input/Input.h"

#include <string>

#include "engine/core/Failure.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
Input* g_input = nullptr;
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

enum class AxisId { Horizontal, Vertical, MouseX, MouseY };
struct AxisName {
    std::string_view name;
    AxisId id;
};
constexpr std::array<AxisName, 4> kAxes{{{"Horizontal", AxisId::Horizontal},
                                          {"Vertical", AxisId::Vertical},
                                          {"Mouse X", AxisId::MouseX},
                                          {"Mouse Y", AxisId::MouseY}}};

AxisId FindAxis(std::string_view axisName) {
    for (const AxisName& axis : kAxes)
        if (axis.name == axisName) return axis.id;
    // Built from the table so the message cannot drift from what is accepted.
    std::string known;
    for (std::size_t i = 0; i < kAxes.size(); ++i) {
        if (i > 0) known += ", ";
        known += kAxes[i].name;
    }
    throw ArgumentOutOfRange("axisName", Format("Unknown axis '{0}'. Known axes: {1}.", axisName, known));
}

}  // namespace

Input::Input(World& world) : _world(world) {
    if (g_input != nullptr) throw Failure("Only one Input can exist at a time.");
    _pendingTouches.reserve(kReservedTouchEvents);
    g_input = this;
    _world.AddModule(*this);
}

Input::~Input() {
    _world.RemoveModule(*this);
    g_input = nullptr;
}

Input& Input::Current() {
    if (g_input == nullptr) throw NullReferenceError("No Input exists.");
    return *g_input;
}

bool Input::Exists() { return g_input != nullptr; }

const Input* Input::Latched() { return g_input; }

bool Input::GetKey(KeyCode key) { return g_input != nullptr && g_input->_held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return g_input != nullptr && g_input->_down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return g_input != nullptr && g_input->_up[Index(key)]; }

float Input::GetAxis(std::string_view axisName) {
    const Input* input = Latched();
    if (input == nullptr) {
        FindAxis(axisName);  // a wrong name is wrong with or without an Input
        return 0.0f;
    }
    return input->Axis(axisName, false);
}

float Input::GetAxisRaw(std::string_view axisName) {
    const Input* input = Latched();
    if (input == nullptr) {
        FindAxis(axisName);
        return 0.0f;
    }
    return input->Axis(axisName, true);
}

float Input::Axis(std::string_view axisName, bool raw) const {
    switch (FindAxis(axisName)) {
        case AxisId::Horizontal: return raw ? _horizontal.raw : _horizontal.value;
        case AxisId::Vertical: return raw ? _vertical.raw : _vertical.value;
        case AxisId::MouseX: return _pointer.motion.x * kMouseSensitivity;
        case AxisId::MouseY: return _pointer.motion.y * kMouseSensitivity;
    }
    return 0.0f;
}

void Input::CheckButton(int button) {
    if (button != 0)
        throw ArgumentOutOfRange("button", Format("Only the primary pointer (button 0) is tracked, not button {0}.",
                                                  button));
}

bool Input::GetMouseButton(int button) {
    CheckButton(button);
    return g_input != nullptr && g_input->_pointer.held;
}
bool Input::GetMouseButtonDown(int button) {
    CheckButton(button);
    return g_input != nullptr && g_input->_pointer.down;
}
bool Input::GetMouseButtonUp(int button) {
    CheckButton(button);
    return g_input != nullptr && g_input->_pointer.up;
}
Vector2 Input::MousePosition() { return g_input != nullptr ? g_input->_pointer.position : Vector2::zero(); }
Vector2 Input::MouseDownPosition() { return g_input != nullptr ? g_input->_pointer.downPosition : Vector2::zero(); }

int Input::TouchCount() { return g_input != nullptr ? static_cast<int>(g_input->_touchCount) : 0; }

Touch Input::GetTouch(int index) {
    const int count = TouchCount();
    if (index < 0 || index >= count)
        throw ArgumentOutOfRange("index", Format("Touch index {0} is outside the {1} touches of this frame.", index, count));
    return g_input->_touches[static_cast<std::size_t>(index)];
}

int Input::ScreenWidth() { return g_input != nullptr ? g_input->_screenWidth : kDefaultScreenWidth; }
int Input::ScreenHeight() { return g_input != nullptr ? g_input->_screenHeight : kDefaultScreenHeight; }

void Input::SetScreenSize(int width, int height) {
    if (width <= 0) throw ArgumentOutOfRange("width", Format("Screen width must be above 0, not {0}.", width));
    if (height <= 0) throw ArgumentOutOfRange("height", Format("Screen height must be above 0, not {0}.", height));
    _screenWidth = width;
    _screenHeight = height;
}

void Input::PressKey(KeyCode key) {
    if (!_pendingHeld[Index(key)]) _pendingDown[Index(key)] = true;
    _pendingHeld[Index(key)] = true;
}

void Input::ReleaseKey(KeyCode key) {
    if (_pendingHeld[Index(key)]) _pendingUp[Index(key)] = true;
    _pendingHeld[Index(key)] = false;
}

void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void Input::PointerDown(Vector2 screenPosition) {
    if (!_pendingPointer.held) _pendingPointer.down = true;
    _pendingPointer.held = true;
    _pendingPointer.position = screenPosition;
    _pendingPointer.downPosition = screenPosition;
}

void Input::PointerMove(Vector2 screenPosition) {
    _pendingPointer.motion += screenPosition - _pendingPointer.position;
    _pendingPointer.position = screenPosition;
}

void Input::PointerUp(Vector2 screenPosition) {
    PointerMove(screenPosition);
    if (_pendingPointer.held) _pendingPointer.up = true;
    _pendingPointer.held = false;
}

void Input::QueueTouch(TouchEventKind kind, int fingerId, Vector2 screenPosition) {
    // Taps of one finger faster than one per two frames pile up deferred events; past the reserve, new landings
    // and moves are dropped so the backlog stays bounded. Lifts are always kept: no finger may stay down forever.
    if (_pendingTouches.size() >= kReservedTouchEvents && kind != TouchEventKind::Ended) return;
    _pendingTouches.push_back({kind, fingerId, screenPosition});
}

void Input::TouchBegan(int fingerId, Vector2 screenPosition) {
    QueueTouch(TouchEventKind::Began, fingerId, screenPosition);
}
void Input::TouchMoved(int fingerId, Vector2 screenPosition) {
    QueueTouch(TouchEventKind::Moved, fingerId, screenPosition);
}
void Input::TouchEnded(int fingerId, Vector2 screenPosition) {
    QueueTouch(TouchEventKind::Ended, fingerId, screenPosition);
}

void Input::BeginFrame(World& world) {
    LatchKeys();
    LatchPointer();
    LatchTouches();
    UpdateAxes(world.Clock().UnscaledDeltaTime());
}

void Input::LatchKeys() {
    _held = _pendingHeld;
    _down = _pendingDown;
    _up = _pendingUp;
    _pendingDown.fill(false);
    _pendingUp.fill(false);
}

void Input::LatchPointer() {
    _pointer = _pendingPointer;
    _pendingPointer.down = false;
    _pendingPointer.up = false;
    _pendingPointer.motion = Vector2::zero();
}

int Input::FindTouch(int fingerId) const {
    for (std::size_t i = 0; i < _touchCount; ++i)
        if (_touches[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

void Input::LatchTouches() {
    // Fingers that ended last frame are gone; the rest start the frame at rest.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _touchCount; ++i) {
        if (_touches[i].phase == TouchPhase::Ended) continue;
        _touches[kept] = _touches[i];
        _touches[kept].phase = TouchPhase::Stationary;
        _touches[kept].deltaPosition = Vector2::zero();
        ++kept;
    }
    _touchCount = kept;

    // Deferred events move to the front, in order, ahead of whatever arrives before the next frame.
    std::size_t deferred = 0;
    for (std::size_t i = 0; i < _pendingTouches.size(); ++i) {
        const TouchEvent event = _pendingTouches[i];
        bool waiting = false;  // a finger's later events wait behind its deferred one, to keep its order
        for (std::size_t d = 0; d < deferred && !waiting; ++d) waiting = _pendingTouches[d].fingerId == event.fingerId;
        if (waiting || ApplyTouchEvent(event) == Applied::Deferred) _pendingTouches[deferred++] = event;
    }
    _pendingTouches.resize(deferred);
}

Input::Applied Input::ApplyTouchEvent(const TouchEvent& event) {
    const int found = FindTouch(event.fingerId);
    switch (event.kind) {
        case TouchEventKind::Began: {
            if (found >= 0) {
                Touch& touch = _touches[static_cast<std::size_t>(found)];
                // The same id landing again after lifting this frame is a new touch for the next frame.
                if (touch.phase == TouchPhase::Ended) return Applied::Deferred;
                // A repeated begin without an end: the finger is still down, take it as a move.
                return ApplyTouchEvent({TouchEventKind::Moved, event.fingerId, event.position});
            }
            if (_touchCount == kMaxTouches) {
                // A slot frees next frame if a finger lifted in this one; otherwise the finger is not tracked.
                for (std::size_t i = 0; i < _touchCount; ++i)
                    if (_touches[i].phase == TouchPhase::Ended) return Applied::Deferred;
                return Applied::Done;
            }
            _touches[_touchCount++] = Touch{event.fingerId, event.position, Vector2::zero(), TouchPhase::Began};
            return Applied::Done;
        }
        case TouchEventKind::Moved: {
            if (found < 0) return Applied::Done;  // a finger we never saw land (or could not track)
            Touch& touch = _touches[static_cast<std::size_t>(found)];
            if (touch.phase == TouchPhase::Ended) return Applied::Deferred;
            // A finger that landed this frame has no previous position to move from.
            if (touch.phase != TouchPhase::Began) {
                touch.deltaPosition += event.position - touch.position;
                if (touch.position != event.position) touch.phase = TouchPhase::Moved;
            }
            touch.position = event.position;
            return Applied::Done;
        }
        case TouchEventKind::Ended: {
            if (found < 0) return Applied::Done;
            Touch& touch = _touches[static_cast<std::size_t>(found)];
            // Began and Ended cannot share a frame: the lift shows in the next one.
            if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended) return Applied::Deferred;
            touch.deltaPosition += event.position - touch.position;
            touch.position = event.position;
            touch.phase = TouchPhase::Ended;
            return Applied::Done;
        }
    }
    return Applied::Done;
}

void Input::UpdateAxes(float unscaledDelta) {
    for (KeyAxis* axis : {&_horizontal, &_vertical}) {
        float target = 0.0f;
        for (KeyCode key : axis->positive)
            if (_held[Index(key)]) {
                target += 1.0f;
                break;
            }
        for (KeyCode key : axis->negative)
            if (_held[Index(key)]) {
                target -= 1.0f;
                break;
            }
        axis->raw = target;
        if (target != 0.0f) {
            // Reversing starts from rest rather than first unwinding through zero.
            if (axis->value != 0.0f && (axis->value > 0.0f) != (target > 0.0f)) axis->value = 0.0f;
            axis->value = Mathf::MoveTowards(axis->value, target, kAxisSensitivity * unscaledDelta);
        } else {
            axis->value = Mathf::MoveTowards(axis->value, 0.0f, kAxisGravity * unscaledDelta);
        }
    }
}

}  // namespace engine
