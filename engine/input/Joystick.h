#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

// The on-screen stick the player steers with: a press inside the area sets the stick's centre where the finger
// landed, and dragging away from it deflects the stick. It refreshes in the frame's input phase (JoystickSystem)
// from the frame's latched pointer, so a reader in any Update sees this frame's touch. Scripts (headless runs,
// tests) steer it with SetScriptedDirection instead of the pointer.
class Joystick : public Component {
public:
    // Far beyond any phone screen: the default area takes presses anywhere.
    static constexpr float kBeyondAnyScreen = 100000.0f;

    // Pixels of drag from the centre that give full deflection; above 0.
    float handleRange = 100.0f;
    // Deflection (0..1 of full) below which the stick reads zero, so a resting thumb does not creep.
    float deadZone = 0.1f;
    // Screen pixels (origin bottom-left) where a press may start a drag; the drag itself may leave it. When the
    // object carries a RectTransform, its rect on the screen is the area instead and these are not read. A press
    // on a UI element that catches the pointer (a button over the stick's area) never starts a drag.
    Vector2 areaMin{0.0f, 0.0f};
    Vector2 areaMax{kBeyondAnyScreen, kBeyondAnyScreen};

    // The player's hand, for every stick: left-handed mirrors the area (either kind) across the screen's
    // vertical centre line, so a stick laid out for the right thumb sits under the left one. Right-handed at start.
    static void SetLeftHanded(bool leftHanded);
    static bool LeftHanded();
    // Screen pixels where a press may start a drag, with the player's hand applied.
    Rect Area() const;

    void OnEnable() override;
    void OnDisable() override;

    // Reads the frame's pointer and the scripted direction; JoystickSystem calls it once per frame.
    void Refresh();

    // Each axis -1..1 with magnitude at most 1; zero inside the dead zone and while not held.
    Vector2 Direction() const { return _scriptedActive ? _scriptedDirection : _pointerDirection; }
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // A press that started inside the area is still held.
    bool IsDragging() const { return _dragging; }
    // Screen pixels where the held press went down: the stick's centre while dragging.
    Vector2 DragOrigin() const { return _origin; }

    // Wins over the pointer while set. Like the source's calls, it takes effect at the next frame's input phase,
    // so a frame never sees it change halfway. Shaped as a drag would be: clamped to magnitude 1, dead zone applied.
    void SetScriptedDirection(Vector2 direction);
    void ClearScriptedDirection();

private:
    // A deflection (1 = full) as the stick reports it.
    Vector2 Shape(Vector2 deflection) const;
    bool InArea(Vector2 screenPosition) const;

    bool _dragging = false;
    Vector2 _origin;
    Vector2 _pointerDirection;
    bool _scriptedActive = false, _pendingScriptedActive = false;
    Vector2 _scriptedDirection, _pendingScriptedDirection;
};

}  // namespace engine
