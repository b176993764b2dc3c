#pragma once
#include "engine/core/SceneObject.h"
#include "game/economy/Collectable.h"

namespace game {

// Health lying in the level: heals whoever picks it up.
class InstantCureBonus : public Collectable {
public:
    float _healPoints = 0.0f;

protected:
    // Heals the owner's framework Health; an owner without one is a unit (the player), whose UnitHealth is
    // healed by the points rounded. An owner with neither is a NullReferenceError.
    void OnPick(engine::SceneObject& owner) override;
};

}  // namespace game
