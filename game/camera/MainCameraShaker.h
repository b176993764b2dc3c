#pragma once
#include "engine/core/Ref.h"
#include "game/camera/CameraShaker.h"
#include "game/flow/GameStateMachine.h"

namespace game {

// The player's camera shaker, which also shakes at the win and at the loss.
class MainCameraShaker final : public CameraShaker {
public:
    engine::Ref<ShakeProfile> _winShake;
    engine::Ref<ShakeProfile> _loseShake;

    // Subscribes at every enabling and never unsubscribes: enabled twice, it shakes twice.
    void OnEnable() override;

private:
    engine::Ref<GameStateMachine> _gsm;
};

}  // namespace game
