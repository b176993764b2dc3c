/*
 * Gives the camera tests a world in which a brain films through virtual cameras. A test places
 * cameras with Virtual and targets with Target, advances time with Step and reads the result from
 * Filmed or the camera. The objects live in the world, so the pointers and references handed out
 * are not to be used after it.
 */
#pragma once
// A world with a filming camera (Camera and CameraBrain on "Main") and a way to put virtual cameras in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace cameratest {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        // An hour between fixed steps is far more than the tests advance, which keeps fixed
        // updates out of the way.
        world.Clock().SetFixedDeltaTime(3600.0f);
        engine::SceneObject& main = engine::SceneObject::Create("Main");
        camera = &main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<engine::CameraBrain>();
    }

    // A virtual camera standing at `position` facing +Z, with no targets.
    engine::VirtualCamera& Virtual(const std::string& name, engine::Vector3 position, int priority = 10,
                                   float fieldOfView = 60.0f) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& v = o.AddComponent<engine::VirtualCamera>();
        v.Priority = priority;
        v.FieldOfView = fieldOfView;
        return v;
    }
    engine::Transform& Target(const std::string& name, engine::Vector3 position, engine::Vector3 euler = {}) {
        engine::Transform& t = engine::SceneObject::Create(name).GetTransform();
        t.SetPosition(position);
        t.SetEulerAngles(euler);
        return t;
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    engine::Vector3 Filmed() const { return brain->GetTransform().Position(); }

    // Declared before the world, so it is built first and destroyed last and is still there while
    // the world is torn down.
    engine::CapturingSink log;
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
};

}  // namespace cameratest
