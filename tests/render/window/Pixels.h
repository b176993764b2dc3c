#pragma once
// Reading colours out of a frame, and comparing them the way 8-bit channels allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SceneLighting.h"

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
inline bool Within(const engine::Color& actual, const engine::Color& expected, float levels = 3.0f) {
    const float tolerance = levels / 255.0f;
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Within, saying what it got when not.
inline ::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected, float levels = 3.0f) {
    if (Within(actual, expected, levels)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe(expected);
}

inline float Brightness(const engine::Color& c) { return c.r + c.g + c.b; }

// What the mesh pass makes of a surface's colour on a face whose normal has height `up` (-1 .. 1) and cosine `sun`
// toward the light: the sun and the ambient between the ground's and the sky's, mixed toward the plain colour as
// far as it glows; 8-bit output clamps.
inline engine::Color Shaded(const engine::SceneLighting& lighting, engine::Color surface, float up, float sun,
                            float emissive = 0.0f) {
    const float sky = up * 0.5f + 0.5f;
    auto channel = [&](float c, float groundAmbient, float skyAmbient, float light) {
        const float lit = c * (engine::Mathf::LerpUnclamped(groundAmbient, skyAmbient, sky) + light * sun);
        return std::clamp(engine::Mathf::LerpUnclamped(lit, c, emissive), 0.0f, 1.0f);
    };
    return {channel(surface.r, lighting.groundAmbient.r, lighting.skyAmbient.r, lighting.lightColor.r),
            channel(surface.g, lighting.groundAmbient.g, lighting.skyAmbient.g, lighting.lightColor.g),
            channel(surface.b, lighting.groundAmbient.b, lighting.skyAmbient.b, lighting.lightColor.b), 1.0f};
}

// The same for a face turned to `normal` (unit).
inline engine::Color Shaded(const engine::SceneLighting& lighting, engine::Color surface, engine::Vector3 normal,
                            float emissive = 0.0f) {
    return Shaded(lighting, surface, normal.y, std::max(engine::Vector3::Dot(normal, lighting.towardLight), 0.0f),
                  emissive);
}

// A colour `distance` metres from the camera, faded into the sky by the camera's exponential fog.
inline engine::Color Fogged(const engine::SceneLighting& lighting, engine::Color shaded, float fogDensity,
                            float distance) {
    return engine::Color::Lerp(lighting.sky, shaded, std::exp(-fogDensity * distance));
}

// Whether a pixel shows some face of a surface of this colour turned any way (a unit's round body, seen from
// anywhere), fogged at about `distance`. A face's shade depends only on its normal's height and its cosine toward
// the light, so those two are swept finely enough for 8-bit steps, each height up to the most light it can face.
inline bool ShowsSomeFaceOf(const engine::SceneLighting& lighting, const engine::Color& pixel, engine::Color surface,
                            float fogDensity, float distance, float levels = 4.0f) {
    const float lightUp = lighting.towardLight.y, lightAcross = std::sqrt(std::max(1.0f - lightUp * lightUp, 0.0f));
    for (int i = 0; i <= 100; ++i) {
        const float up = -1.0f + 0.02f * static_cast<float>(i);
        const float mostSun = up * lightUp + std::sqrt(std::max(1.0f - up * up, 0.0f)) * lightAcross;
        for (float sun = 0.0f; sun <= mostSun + 0.005f; sun += 0.01f)
            if (Within(pixel, Fogged(lighting, Shaded(lighting, surface, up, std::min(sun, 1.0f)), fogDensity, distance),
                       levels))
                return true;
    }
    return false;
}

}  // namespace rendertest
