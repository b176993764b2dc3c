#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/pools/PoolPreset.h"

namespace game {

// Fills the pools of its scene ahead of time and empties the pool registry when the scene ends.
class TarnPoolEntry : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<PoolPreset> poolPreset;
};

}  // namespace game
