#pragma once
// Reading colours out of a frame, and comparing them the way 8-bit channels allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/FrameCapture.h"

namespace rendertest {

// The pixel under a screen point (origin bottom-left, as the UI and the camera count) of an image whose rows
// start at the top.
inline engine::Color PixelAt(const engine::FrameImage& image, engine::Vector2 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

inline std::string Describe(const engine::Color& c) {
    return "#" + c.ToHex() + " (" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// RGB within `levels` steps of 255 per channel.
inline ::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected, float levels = 3.0f) {
    const float tolerance = levels / 255.0f;
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe(expected);
}

inline float Brightness(const engine::Color& c) { return c.r + c.g + c.b; }

}  // namespace rendertest
