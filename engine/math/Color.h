#pragma once
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

// Linear RGBA, each channel nominally in [0, 1]; alpha defaults to opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // What FromHex gives for text it cannot read, loud enough to be noticed on screen.
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // All four channels, t clamped.
    static constexpr Color Lerp(Color from, Color to, float t) {
        t = Mathf::Clamp01(t);
        return {Mathf::LerpUnclamped(from.r, to.r, t), Mathf::LerpUnclamped(from.g, to.g, t),
                Mathf::LerpUnclamped(from.b, to.b, t), Mathf::LerpUnclamped(from.a, to.a, t)};
    }

    // Reads "RRGGBB" or "RRGGBBAA", with or without a leading '#', either letter case. On failure
    // returns false and leaves color as it was.
    static bool TryParseHex(std::string_view text, Color& color);
    // As TryParseHex, but text it cannot read gives magenta().
    static Color FromHex(std::string_view text);
    // "RRGGBB" in upper case; channels are clamped to [0, 1] and rounded to the nearest of 256 steps.
    std::string ToHex() const;
    // "RRGGBBAA", the same way.
    std::string ToHexRGBA() const;
};

constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace engine
