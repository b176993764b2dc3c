#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "game/camera/ShakeProfile.h"
#include "game/frame/TarnCache.h"

namespace game {

// Shakes the virtual camera on its own object by a profile; the amplitude fades linearly over the profile's time.
// The player may turn shaking off for every shaker: requests are then ignored and a running shake stops at once.
class CameraShaker : public TarnCache, public ITarnRun {
public:
    static void SetShakeEnabled(bool enabled);
    static bool ShakeEnabled();

    bool InShaking() const { return _shakeTimer > 0.0f; }
    float ShakeTimer() const { return _shakeTimer; }

    // Starts the shake after the profile's delay; earlier requests stay scheduled. An absent profile does
    // nothing. Fails when this object carries no virtual camera.
    void Shake(ShakeProfile* profile);
    void ShakeUsingProfile();
    void Run() override;

private:
    engine::Ref<engine::VirtualCamera> _vcam;
    engine::CameraNoise* _cameraNoise = nullptr;  // inside _vcam
    engine::Ref<ShakeProfile> _shakeProfile;
    float _shakeTimer = 0.0f;
};

}  // namespace game
