#pragma once
// A world stepped in frames of 1/64 s (exact in binary, so that waits and tweens of whole multiples land on
// frame boundaries), animations built on inactive objects so every field is set before they wake, and a
// graphic with an opacity for the fades.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/TweenManager.h"
#include "game/frame/FrameTestSupport.h"
#include "game/presentation/QAnimation.h"

namespace presentationtest {

// Stands in for a UI image or sprite.
class AlphaGraphic final : public engine::Component, public engine::IAlphaTarget {
public:
    float alpha = 1.0f;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    engine::Object& AlphaOwner() override { return *this; }
};

// A kind that tweens a plain value and notes every hook the base calls, in order.
class ProbeAnimation final : public game::QAnimation {
public:
    float value = 0.0f;
    std::vector<std::string> hooks;

protected:
    engine::Tween CreateTween() override {
        hooks.push_back("create");
        return engine::DOValue(0.0f, CalculatedTo(), CalculatedDuration(), [this](float v) { value = v; })
            .SetTarget(*this);
    }
    void OnLoop() override { hooks.push_back("loop"); }
    void OnReset() override { hooks.push_back("reset"); }
    void OnBeforePlayAndInit() override { hooks.push_back("play"); }
    void OnBeforeFirstPlayAndInit() override { hooks.push_back("first"); }
    void OnSetTarget() override { hooks.push_back("target"); }
};

class AnimationTest : public gametest::WorldTest {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    // Adds T to a new object (inactive while `configure` runs); the object is then switched on unless asked
    // not to. Nothing has started yet: that happens in the next frame.
    template <typename T>
    T& Make(const std::string& name, const std::function<void(T&)>& configure = nullptr, bool activate = true) {
        engine::SceneObject& object = Inactive(name);
        T& animation = object.AddComponent<T>();
        if (configure) configure(animation);
        if (activate) object.SetActive(true);
        return animation;
    }

    void Frames(int frames) { Step(frames, kFrame); }
    // Whole frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    float Now() const { return world->Clock().Time(); }

    // The value read after each of `frames` frames.
    std::vector<float> Trace(int frames, const std::function<float()>& read) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            values.push_back(read());
        }
        return values;
    }

    std::size_t LiveTweens() { return world->Tweens().ActiveCount(); }
};

}  // namespace presentationtest
