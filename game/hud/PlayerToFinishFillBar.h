#pragma once
#include "engine/core/Ref.h"
#include "game/hud/FillBarBase.h"
#include "game/rules/Finish.h"
#include "game/units/UnitTag.h"

namespace game {

// How far along the level the player is: the share of the way in z from where the player started to the finish.
class PlayerToFinishFillBar : public FillBarBase {
public:
    engine::Ref<Player> _player;  // found when it starts
    engine::Ref<Finish> _finish;  // found when it starts

    void Start() override;
    float Calculate() override;

private:
    float _startZ = 0.0f;
};

}  // namespace game
