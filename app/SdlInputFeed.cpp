/*
 * Turns SDL key, mouse and touch events into calls on the engine's input. Deliver converts
 * positions through ScreenMapping and keys through KeyFromScancode, and Key drops repeats using
 * the held table, which KeyboardSteering also reads. The mouse and one primary finger share a
 * single pointer, while every finger is also reported as a touch. ReleaseEverything uses the same
 * state to let go of held keys and the pointer.
 */
#include "app/SdlInputFeed.h"

namespace app {

using engine::KeyCode;
using engine::Vector2;

// Scales window units to pixels and flips y, since SDL counts down from the top and the result
// counts up from the bottom. With a 400x800 window of 800x1600 pixels, (100, 200) becomes (200,
// 1200). The window sizes are divisors and must not be zero.
Vector2 ScreenMapping::FromWindow(int x, int y) const {
    const float sx = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
    return {static_cast<float>(x) * sx, static_cast<float>(pixelHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the window size is not needed: on
// 800x1600 pixels, (0.25, 0.25) becomes (200, 1200).
Vector2 ScreenMapping::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
}

KeyCode KeyFromScancode(SDL_Scancode scancode) {
    // The range mappings add an offset to the first key, so they need KeyCode to keep letters,
    // digits 1 to 9 and F1 to F12 consecutive, as SDL does: C is A plus 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    // SDL lists 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

void SdlInputFeed::Key(KeyCode key, bool down) {
    bool& held = _held[static_cast<int>(key)];
    if (held == down) return;  // SDL repeats a held key; the game sees one press
    held = down;
    if (down)
        _input.PressKey(key);
    else
        _input.ReleaseKey(key);
}

bool SdlInputFeed::Deliver(const SDL_Event& event, const ScreenMapping& screen) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
            if (key != KeyCode::None) Key(key, event.type == SDL_KEYDOWN);
            // True says the event was of an input type, even when its key has no mapping and
            // nothing was passed on.
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A finger's copy as a mouse: the finger itself is handled below.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            const Vector2 at = screen.FromWindow(event.button.x, event.button.y);
            _lastPointer = at;
            // Remembered so that a finger landing while the button is held does not take over the
            // pointer, and so that ReleaseEverything knows there is a press to end.
            _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            if (_mouseDown)
                _input.PointerDown(at);
            else
                _input.PointerUp(at);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            _lastPointer = screen.FromWindow(event.motion.x, event.motion.y);
            _input.PointerMove(_lastPointer);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 at = screen.FromNormalized(event.tfinger.x, event.tfinger.y);
            const int id = static_cast<int>(event.tfinger.fingerId);
            // Once a finger owns the pointer, only its id matches. With no owner, only a new
            // finger down can claim it. So if finger 1 lifts while finger 2 stays, finger 2 goes
            // on as a touch but does not move the pointer.
            const bool primary = _primaryFinger ? *_primaryFinger == event.tfinger.fingerId
                                                : event.type == SDL_FINGERDOWN && !_mouseDown;
            if (event.type == SDL_FINGERDOWN) {
                _input.TouchBegan(id, at);
                if (primary) {
                    _primaryFinger = event.tfinger.fingerId;
                    _input.PointerDown(at);
                }
            } else if (event.type == SDL_FINGERMOTION) {
                _input.TouchMoved(id, at);
                if (primary) _input.PointerMove(at);
            } else {
                _input.TouchEnded(id, at);
                if (primary) {
                    _primaryFinger.reset();
                    _input.PointerUp(at);
                }
            }
            // Read from the value taken before the reset above, so the lifting finger's last
            // position is stored too.
            if (primary) _lastPointer = at;
            return true;
        }
        default: return false;
    }
}

// Opposite keys cancel: A with D gives x = 0. W with D gives (1, 1), and W with the up arrow still
// counts once.
Vector2 SdlInputFeed::KeyboardSteering() const {
    auto held = [&](KeyCode a, KeyCode b) { return _held[static_cast<int>(a)] || _held[static_cast<int>(b)]; };
    const float x = (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    const float y = (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    return {x, y};
}

void SdlInputFeed::ReleaseEverything() {
    // Going through Key clears the held entry as well, so a key-up that SDL sends later for the
    // same key is ignored.
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        if (_held[k]) Key(static_cast<KeyCode>(k), false);
    // There is no event to take a position from, so the pointer is lifted where it was last seen,
    // and only if the mouse or a finger was holding it.
    if (_mouseDown || _primaryFinger) _input.PointerUp(_lastPointer);
    _mouseDown = false;
    _primaryFinger.reset();
}

}  // namespace app
