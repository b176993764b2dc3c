#pragma once
// A running level of units built in code, and the value displays the rules write to.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameStateMachine.h"
#include "game/ui/UiValueContainerText.h"
#include "game/units/UnitTestSupport.h"

namespace gametest {

// State names in push order.
using States = std::vector<std::string>;

class RulesTest : public UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        machine = &engine::SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    }

    // A display on an object of its own, with the text it writes to.
    static game::UiValueContainer& Display(const std::string& name, engine::TextLabel*& text) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        text = &object.AddComponent<engine::TextLabel>();
        auto& display = object.AddComponent<game::UiValueContainerText>();
        display.textUi = text;
        return display;
    }

    States History() const { return machine->PushedStatesNames(); }

    game::GameStateMachine* machine = nullptr;
};

}  // namespace gametest
