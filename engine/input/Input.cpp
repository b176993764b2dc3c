#include "engine/input/Input.h"

#include "engine/core/Failure.h"

namespace engine {

namespace {
Input* g_input = nullptr;
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
}  // namespace

Input::Input(World& world) : _world(world) {
    if (g_input != nullptr) throw Failure("Only one Input can exist at a time.");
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

bool Input::GetKey(KeyCode key) { return g_input != nullptr && g_input->_held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return g_input != nullptr && g_input->_down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return g_input != nullptr && g_input->_up[Index(key)]; }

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

void Input::BeginFrame(World&) {
    _held = _pendingHeld;
    _down = _pendingDown;
    _up = _pendingUp;
    _pendingDown.fill(false);
    _pendingUp.fill(false);
}

}  // namespace engine
