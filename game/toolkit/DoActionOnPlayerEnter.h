#pragma once
#include <cstdint>

#include "engine/content/DesignerAction.h"
#include "engine/core/Component.h"

namespace game {

// Runs a designer action when the player enters its trigger volume: at the first entry only, or at every one.
class DoActionOnPlayerEnter : public engine::Component {
public:
    engine::content::DesignerAction _action;
    bool _once = true;
    int32_t _playerEntersCount = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
