#pragma once
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers for gameplay code. Angles are in degrees unless the name ends in Rad.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normal float, not the denormal one: phones often flush denormals to zero,
    // and a threshold must mean the same on every device.
    static constexpr float Epsilon = std::numeric_limits<float>::min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    // std::lerp gives back a exactly at t = 0 and b exactly at t = 1, so a finished tween lands on its end value.
    static constexpr float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }
    static constexpr float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }
    // Where value lies between a and b, in [0, 1]; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Steps current towards target by at most maxDelta, never past it. A negative maxDelta moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Equal up to float rounding: relative near large values, a tiny absolute margin near zero.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // 1 for zero and positive values, -1 otherwise.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static int FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
    static int CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }

    // Nearest integer, halves to the even neighbour. Written out rather than left to std::nearbyint
    // so the result does not depend on the thread's floating-point rounding mode.
    static float RoundToEven(float v) {
        const float lower = std::floor(v);
        const float fraction = v - lower;  // exact: v and lower share their high bits
        if (fraction > 0.5f) return lower + 1.0f;
        if (fraction < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static int RoundToEvenInt(float v) { return ToIntSaturated(RoundToEven(v)); }

    // Wraps t into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length) { return length - Abs(Repeat(t, length * 2.0f) - length); }

    // Shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Lerp that turns the short way round; the result is not wrapped into [0, 360).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Hermite ease between from and to; t is clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target, reaching it in roughly smoothTime. velocity is the
    // caller's state, carried from one call to the next. Never passes target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        if (deltaTime <= 0.0f) return current;  // no time passed: nothing moves
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // Cheap stand-in for exp(-x), close enough over a frame's step.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        const float goal = current - change;  // the target as far as maxSpeed lets us chase it
        const float spring = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * spring) * decay;
        float output = goal + (change + spring) * decay;
        if ((target - current > 0.0f) == (output > target)) {
            output = target;
            velocity = 0.0f;
        }
        return output;
    }

    // Trigonometry in degrees. The angle is reduced to [-45, 45] around the nearest quarter turn first,
    // so quarter turns come out exact (Sin(180) is 0, Cos(90) is 0) and large angles keep their precision.
    static void SinCos(float degrees, float& sine, float& cosine) {
        if (!std::isfinite(degrees)) {
            sine = cosine = std::numeric_limits<float>::quiet_NaN();
            return;
        }
        float r = std::fmod(degrees, 360.0f);  // exact
        if (r < 0.0f) r += 360.0f;
        const int quadrant = static_cast<int>(r / 90.0f + 0.5f);
        const float rad = (r - static_cast<float>(quadrant) * 90.0f) * Deg2Rad;
        const float s = std::sin(rad);
        const float c = std::cos(rad);
        switch (quadrant & 3) {
            case 0:
                sine = s;
                cosine = c;
                break;
            case 1:
                sine = c;
                cosine = -s;
                break;
            case 2:
                sine = -s;
                cosine = -c;
                break;
            default:
                sine = -c;
                cosine = s;
                break;
        }
    }
    static float Sin(float degrees) {
        float s, c;
        SinCos(degrees, s, c);
        return s;
    }
    static float Cos(float degrees) {
        float s, c;
        SinCos(degrees, s, c);
        return c;
    }
    // Angle of (x, y) from +X towards +Y, in (-180, 180].
    static float Atan2(float y, float x) { return std::atan2(y, x) * Rad2Deg; }
    // Inputs a hair outside [-1, 1] from rounding are taken as the bound instead of giving NaN.
    static float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)) * Rad2Deg; }
    static float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)) * Rad2Deg; }

    static float SinRad(float radians) { return std::sin(radians); }
    static float CosRad(float radians) { return std::cos(radians); }
    static float Atan2Rad(float y, float x) { return std::atan2(y, x); }

private:
    // Float to int without undefined behaviour: out-of-range values saturate and NaN gives 0.
    static constexpr int ToIntSaturated(float v) {
        if (v != v) return 0;
        if (v >= 2147483648.0f) return INT_MAX;
        if (v < -2147483648.0f) return INT_MIN;
        return static_cast<int>(v);
    }
};

}  // namespace engine
