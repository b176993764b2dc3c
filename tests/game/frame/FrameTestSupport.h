#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/PausablesHub.h"
#include "game/frame/CoreSettings.h"
#include "support/GameStatics.h"

namespace gametest {

using Calls = std::vector<std::string>;

// A fresh world per test, with every process-wide registry emptied before and after, so that no test sees
// what another one left behind.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        input.reset();
        world.reset();
        ResetStatics();
    }

    static void ResetStatics() {
        support::ResetGameStatics();
        game::PausablesHub::Pausables().clear();
        engine::Resources::SetLoader(nullptr);
        engine::Resources::Clear();
    }

    void Step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) world->Step(delta);
    }

    engine::Input& MakeInput() {
        input = std::make_unique<engine::Input>(*world);
        return *input;
    }

    // The settings asset that lazy lookups read, registered the way the packaged resources provide it.
    static game::CoreSettings& AddCoreSettings() {
        auto settings = std::make_unique<game::CoreSettings>();
        settings->SetName("CoreSettings");
        return engine::Resources::Add(std::move(settings));
    }

    // Created inactive, so that every component is in place before the object's first enabling.
    static engine::SceneObject& Inactive(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        object.SetActive(false);
        return object;
    }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    Calls calls;
};

}  // namespace gametest
