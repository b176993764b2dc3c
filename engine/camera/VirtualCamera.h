#pragma once
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A camera position the CameraBrain can film through. The enabled one of highest Priority is live.
//
// Its pose: with a Follow target, the third-person body (`Body`) places it behind the target and faces the
// target's heading; with a LookAt target it turns to face that target; with neither it stays where its object
// is. A pose driven by a target is written to its own transform. The noise (`Noise`) shakes the filmed pose on
// top, without touching the transform.
class VirtualCamera : public Component {
public:
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    int Priority = 10;          // higher wins; on a tie, the camera enabled last
    float FieldOfView = 60.0f;  // vertical, degrees
    ThirdPersonFollow Body;
    CameraNoise Noise;

    // Computes this frame's state from the targets, dt seconds after the last one (damping, noise).
    const CameraState& UpdateState(float dt);
    // The last computed state with the noise, and without it.
    const CameraState& State() const { return _state; }
    const CameraState& UnshakenState() const { return _raw; }
    // Damping starts over from where the target is (the brain calls it when the camera goes live).
    void ResetDamping() { _tracking = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _tracked = Vector3::zero();  // the damped follow point
    bool _tracking = false;
    double _noiseTime = 0.0;  // in shakes: advances with dt times both frequencies
    CameraState _raw;
    CameraState _state;
};

}  // namespace engine
