#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class UiSystem;

// Turns the frame's primary pointer (Input's mouse button 0 / first finger) into the UI's pointer events:
// down and up as the pointer goes down and up, click when it goes up over the object it went down on, enter
// and exit as the object under it changes (also when the UI moves under a resting pointer). Each event goes to
// the handlers of one object (see IPointerHandler). A handler's failure is logged and routing goes on.
class PointerRouter {
public:
    void Route(UiSystem& ui);

    // The object that hears the pointer now, and the one the held press went down on; nullptr for none.
    SceneObject* Hovered() const { return _hovered.Get(); }
    SceneObject* Pressed() const { return _pressed.Get(); }

private:
    using Hook = void (IPointerHandler::*)(const PointerEvent&);

    // The nearest object, from the topmost catcher at the point up through its ancestors, with a live handler.
    static SceneObject* HandlerAt(UiSystem& ui, Vector2 point);
    static void Deliver(SceneObject* target, Hook hook, const PointerEvent& event);

    void Press(UiSystem& ui, Vector2 point);
    void Release(UiSystem& ui, Vector2 point);
    void Hover(UiSystem& ui, Vector2 point);

    Ref<SceneObject> _hovered;
    Ref<SceneObject> _pressed;
    Vector2 _pressPosition;
};

}  // namespace engine
