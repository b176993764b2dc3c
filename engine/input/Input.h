#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// Keyboard, pointer and touch state as the frame sees it: latched once at the start of each frame from what the
// input source delivered since the last one, so every component of a frame reads the same answer. The source is
// the window's event loop, or a script (ScriptedInput) in tests and headless runs; both use the same calls.
//
// Screen positions are pixels with the origin at the bottom-left corner, Y up.
class Input : public WorldModule {
public:
    // A portrait phone, until the window tells the real size.
    static constexpr int kDefaultScreenWidth = 540;
    static constexpr int kDefaultScreenHeight = 960;
    // More fingers than a phone reports; further ones are ignored.
    static constexpr std::size_t kMaxTouches = 10;
    // Units per second the smoothed key axes move toward their target, and fall back to 0 without keys:
    // 3 reaches full deflection in 1/3 s, which reads as responsive without being a switch.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // Mouse X / Mouse Y per pixel of pointer movement.
    static constexpr float kMouseSensitivity = 0.1f;

    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();
    static bool Exists();

    // Held during this frame.
    static bool GetKey(KeyCode key);
    // Went down / up since the previous frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // "Horizontal" (A/D, Left/Right arrows) and "Vertical" (S/W, Down/Up arrows): -1..1, eased toward the keys'
    // target over real time, so pausing the game does not freeze the player's steering.
    // "Mouse X" / "Mouse Y": the primary pointer's movement this frame times kMouseSensitivity, unsmoothed.
    // Any other name raises ArgumentOutOfRange naming "axisName".
    static float GetAxis(std::string_view axisName);
    // The keys' target itself (-1, 0 or 1); the mouse axes as GetAxis.
    static float GetAxisRaw(std::string_view axisName);

    // The primary pointer (mouse button 0, or the first finger). Only button 0 is tracked; others raise
    // ArgumentOutOfRange naming "button".
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where the primary pointer is (pixels), and where it last went down.
    static Vector2 MousePosition();
    static Vector2 MouseDownPosition();

    // Fingers on the screen this frame, in the order they landed; an ended one stays for its Ended frame.
    static int TouchCount();
    // index in [0, TouchCount()), else ArgumentOutOfRange naming "index".
    static Touch GetTouch(int index);

    static int ScreenWidth();
    static int ScreenHeight();
    // Pixels, both above 0; from the window when it opens or turns.
    void SetScreenSize(int width, int height);

    // Fed by the platform (window events) or by a script; takes effect at the next frame.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Down and up within one frame, as a quick tap is seen.
    void TapKey(KeyCode key);

    // The primary pointer. A down and up within one frame are both seen by that frame. Landing does not count
    // as movement: a finger touching down elsewhere is not a swipe.
    void PointerDown(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);

    // Fingers by the platform's id. A finger that lands and lifts within one frame is seen as Began in that
    // frame and Ended in the next, so no frame misses either.
    void TouchBegan(int fingerId, Vector2 screenPosition);
    void TouchMoved(int fingerId, Vector2 screenPosition);
    void TouchEnded(int fingerId, Vector2 screenPosition);

    void BeginFrame(World& world) override;

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

    // A key-driven axis and its eased value.
    struct KeyAxis {
        std::array<KeyCode, 2> positive;
        std::array<KeyCode, 2> negative;
        float raw = 0.0f;
        float value = 0.0f;
    };
    enum class TouchEventKind : uint8_t { Began, Moved, Ended };
    struct TouchEvent {
        TouchEventKind kind;
        int fingerId;
        Vector2 position;
    };

    // Touch events held for latching: far more than ten fingers deliver in a frame.
    static constexpr std::size_t kReservedTouchEvents = 64;

    static const Input* Latched();
    void QueueTouch(TouchEventKind kind, int fingerId, Vector2 screenPosition);
    static void CheckButton(int button);
    float Axis(std::string_view axisName, bool raw) const;
    void LatchKeys();
    void LatchPointer();
    void LatchTouches();
    void UpdateAxes(float unscaledDelta);
    // Deferred: the finger already changed phase this frame, so the event waits for the next one.
    enum class Applied : uint8_t { Done, Deferred };
    Applied ApplyTouchEvent(const TouchEvent& event);
    int FindTouch(int fingerId) const;

    World& _world;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;

    std::array<bool, kKeys> _held{}, _down{}, _up{};
    std::array<bool, kKeys> _pendingHeld{}, _pendingDown{}, _pendingUp{};

    KeyAxis _horizontal{{KeyCode::D, KeyCode::RightArrow}, {KeyCode::A, KeyCode::LeftArrow}};
    KeyAxis _vertical{{KeyCode::W, KeyCode::UpArrow}, {KeyCode::S, KeyCode::DownArrow}};

    struct PointerState {
        bool held = false, down = false, up = false;
        Vector2 position, downPosition;
        Vector2 motion;  // pixels since the previous frame
    };
    PointerState _pointer, _pendingPointer;

    std::array<Touch, kMaxTouches> _touches{};
    std::size_t _touchCount = 0;
    // In arrival order; reserved up front and only cleared, so latching does not allocate after warm-up.
    std::vector<TouchEvent> _pendingTouches;
};

}  // namespace engine
