#pragma once
#include "engine/core/Component.h"

namespace game {

// Switches its first child on whenever it is enabled, and at start: the child comes back with its parent.
class SetActiveChildOnEnableAndStart : public engine::Component {
public:
    void OnEnable() override { ShowFirstChild(); }
    void Start() override { ShowFirstChild(); }

private:
    void ShowFirstChild();
};

}  // namespace game
