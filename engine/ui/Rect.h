#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle in screen pixels (origin bottom-left, Y up), as the UI lays it out.
struct Rect {
    Vector2 min;
    Vector2 max;

    static constexpr Rect FromMinSize(Vector2 min, Vector2 size) { return {min, min + size}; }

    constexpr Vector2 size() const { return max - min; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    // Rects that touch only along an edge, or not at all, give no area.
    constexpr bool HasArea() const { return width() > 0.0f && height() > 0.0f; }
    // The part both cover; one without HasArea when they do not overlap.
    constexpr Rect Intersection(const Rect& other) const {
        return {Vector2::Max(min, other.min), Vector2::Min(max, other.max)};
    }
    // Edges included, so a press exactly on the border of a button still counts.
    constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

constexpr bool operator==(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

}  // namespace engine
