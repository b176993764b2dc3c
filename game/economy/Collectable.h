#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/economy/ICollectable.h"

namespace game {

// An item of the level picked up once: its kind gives the effect, then the item removes itself.
class Collectable : public engine::Component, public ICollectable {
public:
    static constexpr const char* kAlreadyPicked = "Already picked!";

    // Seconds from the pick to the item's removal; negative: the item stays.
    float _lifeTimeAfterPick = 1.0f;

    bool IsPicked() const override { return _isPicked; }
    // Marks the item picked, schedules its removal and applies its effect for `owner`. A second pick fails
    // with kAlreadyPicked.
    void Pick(engine::SceneObject& owner) override;

protected:
    Collectable() = default;
    virtual void OnPick(engine::SceneObject& owner) = 0;

private:
    bool _isPicked = false;
};

}  // namespace game
