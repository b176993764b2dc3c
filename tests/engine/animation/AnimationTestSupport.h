#pragma once
// A world with a log capture and one animator playing a controller built in code: a base layer (Idle, Run,
// Death) and an action layer whose Shot returns to Empty by itself.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace animtest {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        world.Clock().SetFixedDeltaTime(3600.0f);  // no fixed steps: nothing here uses them
        controller = std::make_unique<engine::AnimatorController>();
        controller->SetName("Unit");
        controller->AddLayer("Base");
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Run", 0.5f, true);
        controller->AddState("Death", 2.0f);
        controller->AddLayer("Actions", 0.5f, "Empty");
        controller->AddState("Shot", 0.4f);
        controller->AddState("Empty", 1.0f, true);
        engine::AnimatorTransition back;
        back.to = "Empty";
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        back.duration = 0.25f;  // of Shot's 0.4 s: 0.1 s
        controller->layers[1].states[0].transitions.push_back(back);
        object = &engine::SceneObject::Create("Model");
        animator = &object->AddComponent<engine::Animator>();
        animator->SetController(controller.get());
    }

    // One frame of exactly dt seconds of game time.
    void Step(float dt) { world.Step(dt); }
    void Step(float dt, int frames) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }

    engine::CapturingSink log;                               // before the world: it also hears the world's teardown
    std::unique_ptr<engine::AnimatorController> controller;  // outlives the world that plays it
    engine::World world;
    engine::SceneObject* object = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace animtest
