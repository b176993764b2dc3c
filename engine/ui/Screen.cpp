/*
 * Serves the screen's size and safe area, reading the size from Input at each call but keeping the
 * safe area uncut as it was set, so an area trimmed by a smaller screen is whole again once the
 * screen grows back.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Failure.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"

namespace engine {

Screen::Screen(World&) {}

Screen& Screen::Get() { return World::Current().Extension<Screen>(); }

int Screen::Width() { return Input::ScreenWidth(); }
int Screen::Height() { return Input::ScreenHeight(); }

Rect Screen::FullRect() {
    return {Vector2::zero(), Vector2{static_cast<float>(Width()), static_cast<float>(Height())}};
}

Rect Screen::SafeArea() {
    const Screen& screen = Get();
    if (!screen._hasSafeArea) return FullRect();
    const Rect cut = screen._safeArea.Intersection(FullRect());
    // The screen shrank past the whole safe area: nothing is known to be safe, so nothing is cut away.
    return cut.HasArea() ? cut : FullRect();
}

void Screen::SetSafeArea(Rect safeArea) {
    // Checked before anything is stored, so a refused area leaves the previous one in force. One
    // that is partly off the screen passes.
    if (!safeArea.Intersection(FullRect()).HasArea())
        throw ArgumentOutOfRange("safeArea", Format("The safe area ({0}, {1}) to ({2}, {3}) covers no part of the "
                                                    "{4} x {5} screen.",
                                                    safeArea.min.x, safeArea.min.y, safeArea.max.x, safeArea.max.y,
                                                    Width(), Height()));
    Screen& screen = Get();
    screen._hasSafeArea = true;
    screen._safeArea = safeArea;
}

void Screen::ResetSafeArea() { Get()._hasSafeArea = false; }

}  // namespace engine
