#pragma once
// A world per test (the factories reach its manager), objects to tween, and time stepped straight into the
// manager so that tests choose exact deltas without the frame clock's clamping.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
protected:
    engine::Transform& Make(const std::string& name = "Moved", engine::Vector3 position = {}) {
        engine::Transform& t = engine::SceneObject::Create(name).GetTransform();
        t.SetPosition(position);
        return t;
    }

    // Both clocks move by dt.
    void Advance(float dt) { world.Tweens().Advance(dt, dt); }
    void Advance(float dt, int frames) {
        for (int i = 0; i < frames; ++i) Advance(dt);
    }

    engine::TweenManager& Tweens() { return world.Tweens(); }

    engine::World world;
};

}  // namespace tweentest
