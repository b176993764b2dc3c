#include "game/camera/MainCameraShaker.h"

#include "engine/content/TypeRegistry.h"
#include "game/frame/LazySugar.h"

namespace game {

void MainCameraShaker::OnEnable() {
    CameraShaker::OnEnable();
    _gsm = LazySugar::FindLazy<GameStateMachine>();
    if (!_gsm) return;
    // Bound to this shaker's life, so a destroyed shaker is never called.
    _gsm->On<WinState>([this] { Shake(_winShake.Get()); }, nullptr, this);
    _gsm->On<LoseState>([this] { Shake(_loseShake.Get()); }, nullptr, this);
}

RANKFIRE_COMPONENT(MainCameraShaker) {
    t.Base<CameraShaker>().Field("_winShake", &MainCameraShaker::_winShake).Field("_loseShake", &MainCameraShaker::_loseShake);
}

}  // namespace game
