#include "engine/input/JoystickSystem.h"

#include <algorithm>

#include "engine/input/Joystick.h"

namespace engine {

JoystickSystem::JoystickSystem(World&) { _sticks.reserve(4); }

JoystickSystem& JoystickSystem::Get() { return World::Current().Extension<JoystickSystem>(); }

void JoystickSystem::Add(Joystick& stick) {
    for (const Ref<Joystick>& s : _sticks)
        if (s == &stick) return;
    _sticks.emplace_back(&stick);
}

void JoystickSystem::Remove(Joystick& stick) {
    std::erase_if(_sticks, [&](const Ref<Joystick>& s) { return !s || s == &stick; });
}

void JoystickSystem::BeginFrame(World&) {
    // A refresh neither enables nor disables a stick, so the list holds still while it is walked.
    for (const Ref<Joystick>& stick : _sticks)
        if (Joystick* s = stick.Get()) s->Refresh();
}

}  // namespace engine
