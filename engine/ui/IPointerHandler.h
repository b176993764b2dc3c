#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// Where the primary pointer is and where its press landed, in screen pixels.
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
};

// Pointer notifications for a UI component. They go to every active, enabled handler on the nearest object, from
// the topmost pointer catcher up through its ancestors, that has one; so a button hears taps on its label.
//   down: pressed over it;  up: released after a press that went down on it (wherever the pointer is now);
//   click: released over the object the press went down on;  enter / exit: the pointer came over it / left it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
};

}  // namespace engine
