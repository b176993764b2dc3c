#pragma once
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a UI element lands on the screen: the rect its layout gives it, in the frame its parent lays it out in,
// and how that frame maps to screen pixels (scaled per axis, then moved), which the transforms of the element
// and of the elements above it make. The identity mapping leaves the rect where the layout put it.
//
// Turns (a transform's rotation about the screen's normal) only enter the drawing: a turned element is drawn
// turned about its pivot, with its subtree, while its layout rect and the pointer's hits stay upright. The turn
// is a rigid motion of the screen applied after the mapping: `turn` radians counter-clockwise, then `turnMove`.
struct UiPlacement {
    Rect rect;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset;
    // Inside a canvas's tree, where transforms move and scale elements; outside one only the layout counts.
    bool underCanvas = false;
    float turn = 0.0f;
    Vector2 turnMove;

    // `rect` where the layout put it, unmoved.
    static constexpr UiPlacement Unmapped(const Rect& rect, bool underCanvas) {
        return {rect, {1.0f, 1.0f}, {}, underCanvas, 0.0f, {}};
    }
    // A canvas that is not seen: collapsed onto the screen's corner, no area, so nothing of it draws or is hit.
    static constexpr UiPlacement Nowhere() { return {{}, {0.0f, 0.0f}, {}, true, 0.0f, {}}; }

    constexpr Vector2 ToScreen(Vector2 local) const { return offset + Vector2::Scale(scale, local); }
    // A point on the screen back into the frame; only for a mapping with area (Invertible).
    constexpr Vector2 FromScreen(Vector2 screen) const {
        return {(screen.x - offset.x) / scale.x, (screen.y - offset.y) / scale.y};
    }
    constexpr bool Invertible() const { return scale.x != 0.0f && scale.y != 0.0f; }
    // A negative scale mirrors the rect; the result is still ordered min to max.
    constexpr Rect ToScreen(const Rect& local) const {
        const Vector2 a = ToScreen(local.min);
        const Vector2 b = ToScreen(local.max);
        return {Vector2::Min(a, b), Vector2::Max(a, b)};
    }
    constexpr Rect FromScreen(const Rect& screen) const {
        const Vector2 a = FromScreen(screen.min);
        const Vector2 b = FromScreen(screen.max);
        return {Vector2::Min(a, b), Vector2::Max(a, b)};
    }
    constexpr Rect ScreenRect() const { return ToScreen(rect); }

    // The same mapping, then `local` scaled by `factor` about `pivot` and moved by `move`, all in this frame:
    // how an element's transform maps its own rect into its parent's frame.
    constexpr UiPlacement Then(Vector2 pivot, Vector2 factor, Vector2 move, const Rect& local) const {
        const Vector2 combined = Vector2::Scale(scale, factor);
        return {local, combined, ToScreen(pivot + move) - Vector2::Scale(combined, pivot), underCanvas, turn, turnMove};
    }

    // Where a point of the upright screen is drawn once turned.
    Vector2 Turned(Vector2 screen) const {
        if (turn == 0.0f) return screen + turnMove;
        const float c = std::cos(turn), s = std::sin(turn);
        return Vector2{c * screen.x - s * screen.y, s * screen.x + c * screen.y} + turnMove;
    }
    // The same placement, its drawing also turned by `radians` about `pivot` (a point of the upright screen),
    // before the turns it has.
    UiPlacement TurnedAbout(Vector2 pivot, float radians) const {
        UiPlacement turned = *this;
        const float c = std::cos(radians), s = std::sin(radians);
        const Vector2 fixedPoint = pivot - Vector2{c * pivot.x - s * pivot.y, s * pivot.x + c * pivot.y};
        turned.turnMove = Turned(fixedPoint);
        turned.turn = turn + radians;
        return turned;
    }
};

}  // namespace engine
