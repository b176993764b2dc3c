/*
 * Collects chained script calls as actions ordered by frame and plays them back one frame at a
 * time. The builder calls go through Queue, which inserts at the cursor, and Step hands the due
 * actions to Deliver before it steps the world. Actions already played stay in the list below
 * _next, so a script can be extended between steps.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Failure.h"
#include "engine/core/Format.h"

namespace engine {

namespace {
int CheckFrames(int frames, const char* paramName, int atLeast) {
    if (frames < atLeast)
        throw ArgumentOutOfRange(paramName, Format("{0} must be at least {1}, not {2}.", paramName, atLeast, frames));
    return frames;
}
}  // namespace

ScriptedInput& ScriptedInput::Wait(int frames) {
    // Counts from the later of the cursor and the current frame: with the cursor at 3 after 10
    // steps, Wait(5) gives 15.
    _cursor = std::max(_cursor, _frame) + CheckFrames(frames, "frames", 0);
    return *this;
}

ScriptedInput& ScriptedInput::Queue(int frame, Kind kind, KeyCode key, Vector2 position, Joystick* joystick) {
    // A cursor left behind by Step counts as the current frame. The search below starts at _next,
    // so a new action cannot land among those already delivered.
    frame = std::max(frame, _frame);
    // After every action already queued for the same frame, so calls keep their order.
    const auto at = std::upper_bound(_actions.begin() + static_cast<std::ptrdiff_t>(_next), _actions.end(), frame,
                                     [](int f, const Action& a) { return f < a.frame; });
    _actions.insert(at, Action{frame, kind, key, position, Ref<Joystick>(joystick)});
    return *this;
}

ScriptedInput& ScriptedInput::Press(KeyCode key) { return Queue(_cursor, Kind::Press, key); }
ScriptedInput& ScriptedInput::Release(KeyCode key) { return Queue(_cursor, Kind::Release, key); }
ScriptedInput& ScriptedInput::Tap(KeyCode key) { return Queue(_cursor, Kind::Tap, key); }

ScriptedInput& ScriptedInput::Hold(KeyCode key, int frames) {
    Press(key);
    Wait(CheckFrames(frames, "frames", 1));
    return Release(key);
}

ScriptedInput& ScriptedInput::PointerDown(Vector2 p) { return Queue(_cursor, Kind::PointerDown, KeyCode::None, p); }
ScriptedInput& ScriptedInput::PointerMove(Vector2 p) { return Queue(_cursor, Kind::PointerMove, KeyCode::None, p); }
ScriptedInput& ScriptedInput::PointerUp(Vector2 p) { return Queue(_cursor, Kind::PointerUp, KeyCode::None, p); }

ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames) {
    // Checked before anything is queued, so a bad count leaves the script as it was.
    CheckFrames(frames, "frames", 1);
    PointerDown(from);
    for (int k = 1; k <= frames; ++k) {
        Wait(1);
        // From x = 100 to 200 in 5 frames the moves go to 120, 140, 160, 180 and 200; the last has
        // t exactly 1.
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(k) / static_cast<float>(frames)));
    }
    Wait(1);
    return PointerUp(to);
}

ScriptedInput& ScriptedInput::Steer(Joystick& joystick, Vector2 direction) {
    return Queue(_cursor, Kind::Steer, KeyCode::None, direction, &joystick);
}
ScriptedInput& ScriptedInput::Unsteer(Joystick& joystick) {
    return Queue(_cursor, Kind::Unsteer, KeyCode::None, {}, &joystick);
}

void ScriptedInput::Deliver(const Action& action) {
    switch (action.kind) {
        case Kind::Press: _input->PressKey(action.key); break;
        case Kind::Release: _input->ReleaseKey(action.key); break;
        case Kind::Tap: _input->TapKey(action.key); break;
        case Kind::PointerDown: _input->PointerDown(action.position); break;
        case Kind::PointerMove: _input->PointerMove(action.position); break;
        case Kind::PointerUp: _input->PointerUp(action.position); break;
        // A joystick destroyed before its turn is a broken script: Ref raises NullReferenceError.
        case Kind::Steer: action.joystick->SetScriptedDirection(action.position); break;
        case Kind::Unsteer: action.joystick->ClearScriptedDirection(); break;
    }
}

// _next moves on before the delivery runs, so an action that throws is not tried again; the world
// is then not stepped and the frame not counted.
void ScriptedInput::Step(World& world, float realDelta) {
    while (_next < _actions.size() && _actions[_next].frame <= _frame) Deliver(_actions[_next++]);
    world.Step(realDelta);
    ++_frame;
}

}  // namespace engine
