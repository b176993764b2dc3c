/*
 * A request stores its profile and schedules the start; when the delay ends, ShakeUsingProfile
 * sets the noise gains and the timer, and Run then lowers the amplitude each frame until the timer
 * runs out. The on/off switch is one global shared by all shakers.
 */
#include "game/camera/CameraShaker.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

bool g_shakeEnabled = true;

}  // namespace

void CameraShaker::SetShakeEnabled(bool enabled) { g_shakeEnabled = enabled; }

bool CameraShaker::ShakeEnabled() { return g_shakeEnabled; }

void CameraShaker::Shake(ShakeProfile* profile) {
    // The camera is looked up at the first request and kept. The noise pointer leads into it, so
    // other methods test _vcam before using the pointer.
    if (!_vcam) {
        _vcam = GetSceneObject().GetComponent<engine::VirtualCamera>();
        if (!_vcam) throw engine::Failure("the camera shaker on " + GetName() + " has no virtual camera to shake");
        _cameraNoise = &_vcam->Noise;
    }
    if (profile == nullptr) return;
    // Read again when the delay ends, so a call still pending from an earlier request starts with
    // the latest profile.
    _shakeProfile = profile;
    const engine::Ref<CameraShaker> self(this);
    engine::DelayedCall(
        profile->delay, [self] {
            if (CameraShaker* shaker = self.Get()) shaker->ShakeUsingProfile();
        },
        false);
}

void CameraShaker::ShakeUsingProfile() {
    const ShakeProfile* profile = _shakeProfile.Get();
    if (profile == nullptr || !_vcam || !g_shakeEnabled) return;
    _cameraNoise->FrequencyGain = profile->frequency;
    _cameraNoise->AmplitudeGain = profile->intensity;
    _shakeTimer = profile->time;
}

void CameraShaker::Run() {
    if (_shakeTimer <= 0.0f) return;
    _shakeTimer -= engine::Time::deltaTime();
    const ShakeProfile* profile = _shakeProfile.Get();
    if (profile == nullptr || !_vcam) return;
    if (!g_shakeEnabled) {
        _shakeTimer = 0.0f;
        _cameraNoise->AmplitudeGain = 0.0f;
        return;
    }
    // With a time of 2 and 0.5 left, faded is 0.75, so an intensity of 4 gives an amplitude of 1.
    // The test avoids dividing by a zero time.
    const float faded = profile->time > 0.0f ? 1.0f - _shakeTimer / profile->time : 1.0f;
    _cameraNoise->AmplitudeGain = engine::Mathf::Lerp(profile->intensity, 0.0f, faded);
}

RANKFIRE_COMPONENT(CameraShaker) {}

}  // namespace game
