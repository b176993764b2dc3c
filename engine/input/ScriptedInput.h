#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Plays a queued timeline of input into an Input over frames, for tests and the headless scripted player.
// Everything goes through the source's own calls (or the joystick's scripted direction, which it latches), and
// is delivered just before the frame it is queued for, so a script is seen exactly as a player's input would be.
//
// Calls queue at the cursor: a frame counted from the script's first Step (0 = that frame). Wait moves the
// cursor on; Hold and Drag move it to the frame of their release. The cursor never points into the past.
//
//   ScriptedInput script(input);
//   script.Hold(KeyCode::W, 30).Wait(10).Drag({100, 100}, {200, 100}, 5);
//   while (!script.Finished()) script.Step(world, 1.0f / 60.0f);
class ScriptedInput {
public:
    explicit ScriptedInput(Input& input) : _input(&input) {}

    ScriptedInput& Wait(int frames);
    int Cursor() const { return _cursor; }

    ScriptedInput& Press(KeyCode key);
    ScriptedInput& Release(KeyCode key);
    ScriptedInput& Tap(KeyCode key);
    // Pressed at the cursor, released `frames` frames later.
    ScriptedInput& Hold(KeyCode key, int frames);

    // The primary pointer, screen pixels.
    ScriptedInput& PointerDown(Vector2 screenPosition);
    ScriptedInput& PointerMove(Vector2 screenPosition);
    ScriptedInput& PointerUp(Vector2 screenPosition);
    // Down at `from` at the cursor, then one evenly spaced move per frame reaching `to` after `frames` frames
    // (at least 1), and up at `to` in the frame after that.
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames);

    // The joystick reads `direction` from the frame at the cursor until Unsteer.
    ScriptedInput& Steer(Joystick& joystick, Vector2 direction);
    ScriptedInput& Unsteer(Joystick& joystick);

    // Delivers what is due for this frame, then steps the world.
    void Step(World& world, float realDelta);
    // Frames stepped so far.
    int Frame() const { return _frame; }
    // Nothing left to deliver.
    bool Finished() const { return _next == _actions.size(); }

private:
    enum class Kind : uint8_t { Press, Release, Tap, PointerDown, PointerMove, PointerUp, Steer, Unsteer };
    struct Action {
        int frame;
        Kind kind;
        KeyCode key;
        Vector2 position;
        Ref<Joystick> joystick;
    };

    ScriptedInput& Queue(int frame, Kind kind, KeyCode key = KeyCode::None, Vector2 position = {},
                         Joystick* joystick = nullptr);
    void Deliver(const Action& action);

    Input* _input;
    // Kept in frame order; actions for the same frame keep the order they were queued in.
    std::vector<Action> _actions;
    std::size_t _next = 0;
    int _frame = 0;
    int _cursor = 0;
};

}  // namespace engine
