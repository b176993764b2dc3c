#pragma once
// A world with an Input, stepped at 60 frames per second of real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace inputtest {

constexpr float kFrame = 1.0f / 60.0f;

class InputFixture : public ::testing::Test {
protected:
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // A failure inside a component's Update is logged and the frame goes on; a test must not miss one.
    void TearDown() override { EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{}); }

    engine::CapturingSink log;  // before the world: it also hears the world's teardown
    engine::World world;
    engine::Input input{world};
};

}  // namespace inputtest
