#pragma once
#include "engine/camera/Camera.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

// Films through the live virtual camera: each late pass it takes the enabled VirtualCamera of highest
// priority (on a tie, the one enabled last), and writes that camera's state to its own transform and to the
// Camera on its object. When the live camera changes it blends over `blendTime` seconds of game time (eased in
// and out) from where it was filming; a blend interrupted by another change starts over from the pose it had
// reached. The first camera to go live, or any with a blend time of 0, is cut to. With no live camera the
// camera stays where it is.
class CameraBrain : public Component {
public:
    float blendTime = 0.5f;  // seconds, >= 0

    // The live camera as of the last late pass; nullptr when none.
    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 .. 1 through the running blend, before easing; 1 when none runs.
    float BlendProgress() const;
    // What was written by the last late pass.
    const CameraState& Output() const { return _output; }

    void LateUpdate() override;

private:
    void GoLive(VirtualCamera* next);

    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _from;  // the camera being left, filmed on during the blend while it stays enabled
    CameraState _fromState;    // where the blend starts from when there is no camera to film (or it went away)
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _blending = false;
    bool _filmed = false;  // an output has been written
    CameraState _output;
};

}  // namespace engine
