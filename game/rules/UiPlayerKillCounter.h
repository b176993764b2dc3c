#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UiValueContainer.h"

namespace game {

// The HUD's count of the player's kills in this level, found through Refs.
class UiPlayerKillCounter : public engine::Component {
public:
    engine::Ref<UiValueContainer> valueContainer;

    // Shows 0.
    void Awake() override;
    void RegisterKill();

    int32_t PlayerKills() const { return _playerKills; }

private:
    int32_t _playerKills = 0;
};

}  // namespace game
