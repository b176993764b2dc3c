#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/economy/Collectable.h"

namespace game {

// Money lying in the level.
class Coin : public Collectable {
public:
    int32_t _cost = 1;                               // money added
    engine::Ref<engine::SceneObject> _pickEffect;    // switched on at the pick; may be absent

protected:
    void OnPick(engine::SceneObject& owner) override;
};

}  // namespace game
