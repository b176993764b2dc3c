#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
CameraState Blend(const CameraState& from, const CameraState& to, float t) {
    return {Vector3::Lerp(from.position, to.position, t), Quaternion::Slerp(from.rotation, to.rotation, t),
            Mathf::Lerp(from.fieldOfView, to.fieldOfView, t)};
}
}  // namespace

float CameraBrain::BlendProgress() const { return _blending ? Mathf::Clamp01(_blendElapsed / _blendDuration) : 1.0f; }

void CameraBrain::GoLive(VirtualCamera* next) {
    VirtualCamera* previous = _live.Get();
    _live = next;
    if (next == nullptr) {
        _blending = false;
        _from.Reset();
        return;
    }
    next->ResetDamping();
    if (!_filmed || blendTime <= 0.0f) {
        _blending = false;
        _from.Reset();
        return;
    }
    // Mid-blend the pose reached so far is the start; otherwise the camera being left keeps filming.
    _from = _blending ? nullptr : previous;
    _fromState = _output;
    _blendElapsed = 0.0f;
    _blendDuration = blendTime;
    _blending = true;
}

void CameraBrain::LateUpdate() {
    const float dt = Time::deltaTime();
    VirtualCamera* best = VirtualCameraRegistry::Get().Best();
    if (best != _live.Get()) GoLive(best);
    if (best == nullptr) return;

    CameraState out = best->UpdateState(dt);
    if (_blending) {
        if (VirtualCamera* from = _from.Get(); from != nullptr && from->IsActiveAndEnabled())
            _fromState = from->UpdateState(dt);
        _blendElapsed += dt;
        const float t = BlendProgress();
        out = Blend(_fromState, out, Mathf::SmoothStep(0.0f, 1.0f, t));
        if (t >= 1.0f) {
            _blending = false;
            _from.Reset();
        }
    }
    GetTransform().SetPositionAndRotation(out.position, out.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = out.fieldOfView;
    _output = out;
    _filmed = true;
}

RANKFIRE_COMPONENT(CameraBrain) { t.Field("blendTime", &CameraBrain::blendTime); }

}  // namespace engine
