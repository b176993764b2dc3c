/*
 * Works out a virtual camera's pose for one frame, then shakes a copy of it. UpdateState takes the
 * pose from the camera's own transform, lets the Follow target replace it, then turns it towards
 * the LookAt target, so each step builds on the one before. The unshaken result goes to _raw and
 * the shaken one to _state, while _tracked and _noiseTime carry damping and noise from call to
 * call. Enabling and disabling enter and remove the camera in the registry, and the tables at the
 * end name its fields for the content files.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {

// The share of the remaining gap a damped axis closes in dt: 99 % after `damping` seconds.
float DampFactor(float damping, float dt) {
    if (damping <= 0.0f) return 1.0f;
    // The exponential makes the result independent of the step size. With damping 2 and dt 1 the
    // factor is 0.9; two such steps leave 0.1 * 0.1 = 0.01 of the gap, just as one step of 2
    // seconds does.
    return 1.0f - std::exp(-4.6051702f * dt / damping);  // ln(0.01)
}

// The turn about world up that the rotation faces; a rotation facing straight up or down keeps its up's heading.
Quaternion HeadingOf(Quaternion rotation) {
    Vector3 facing = Vector3::ProjectOnPlane(rotation * Vector3::forward(), Vector3::up());
    if (facing.sqrMagnitude() < 1e-8f) facing = Vector3::ProjectOnPlane(rotation * Vector3::up(), Vector3::up());
    return facing.sqrMagnitude() < 1e-8f ? Quaternion::identity() : Quaternion::LookRotation(facing);
}

// A smooth wobble in -1 .. 1: two sines of unrelated frequencies per channel, so it never visibly repeats.
float Wobble(double t, int channel) {
    static constexpr double kSlow[6] = {1.0, 0.87, 1.13, 0.93, 1.07, 0.79};
    static constexpr double kFast[6] = {2.31, 2.77, 1.93, 2.53, 2.11, 3.07};
    static constexpr double kPhase[6] = {0.0, 1.7, 3.1, 4.4, 2.3, 5.3};
    constexpr double kTurn = 6.283185307179586;
    // The weights 0.6 and 0.4 add up to 1, which keeps the sum within the range the amplitudes
    // rely on.
    return static_cast<float>(0.6 * std::sin(kTurn * kSlow[channel] * t + kPhase[channel]) +
                              0.4 * std::sin(kTurn * kFast[channel] * t + 2.0 * kPhase[channel]));
}

}  // namespace

const CameraState& VirtualCamera::UpdateState(float dt) {
    Transform& self = GetTransform();
    Vector3 position = self.Position();
    Quaternion rotation = self.Rotation();
    Transform* follow = Follow.Get();
    Transform* lookAt = LookAt.Get();
    if (follow != nullptr) {
        const Vector3 target = follow->Position();
        const Quaternion heading = HeadingOf(follow->Rotation());
        // The first call after a reset starts on the target itself, so the camera does not glide
        // in from an old point.
        if (!_tracking) {
            _tracked = target;
            _tracking = true;
        } else {
            // The gap is turned into the target's heading so that each axis can be damped on its
            // own, then turned back. With Damping (0, 0, 2) and dt 1, a target 1 m ahead is closed
            // by 0.9 m, while a sideways gap closes at once.
            Vector3 gap = Quaternion::Inverse(heading) * (target - _tracked);
            gap.x *= DampFactor(Body.Damping.x, dt);
            gap.y *= DampFactor(Body.Damping.y, dt);
            gap.z *= DampFactor(Body.Damping.z, dt);
            _tracked += heading * gap;
        }
        const Vector3 armEnd = _tracked + heading * Body.ShoulderOffset + Vector3::up() * Body.VerticalArmLength;
        position = armEnd - heading * Vector3::forward() * Body.CameraDistance;
        rotation = heading;
    }
    if (lookAt != nullptr) {
        const Vector3 toTarget = lookAt->Position() - position;
        // Measured from the position the body has just set. A target at the camera's own position
        // gives no direction, so the rotation found so far stays.
        if (toTarget.sqrMagnitude() > 1e-8f) rotation = Quaternion::LookRotation(toTarget);
    }
    // Written before the noise is added: the next call may start from this transform, and a shake
    // stored there would pile up.
    if (follow != nullptr || lookAt != nullptr) self.SetPositionAndRotation(position, rotation);
    _raw = {position, rotation, FieldOfView};

    // Summing up steps, instead of multiplying total time by the frequency, lets the frequency
    // change without a jump in the wobble.
    _noiseTime += static_cast<double>(dt) * Mathf::Max(0.0f, Noise.FrequencyGain) * Mathf::Max(0.0f, Noise.Frequency);
    _state = _raw;
    const float gain = Mathf::Max(0.0f, Noise.AmplitudeGain);
    if (gain > 0.0f) {
        const float move = gain * Noise.PositionAmplitude;
        const float turn = gain * Noise.RotationAmplitude;
        const Vector3 offset{Wobble(_noiseTime, 0) * move, Wobble(_noiseTime, 1) * move, Wobble(_noiseTime, 2) * move};
        const Vector3 tilt{Wobble(_noiseTime, 3) * turn, Wobble(_noiseTime, 4) * turn, Wobble(_noiseTime, 5) * turn};
        // In the camera's own axes, so a shake looks the same whichever way it faces.
        _state.position = _raw.position + _raw.rotation * offset;
        _state.rotation = _raw.rotation * Quaternion::Euler(tilt);
    }
    return _state;
}

void VirtualCamera::OnEnable() { VirtualCameraRegistry::Get().Add(*this); }

void VirtualCamera::OnDisable() {
    // Looked up without creating: if the world has no registry, there is nothing to remove.
    if (auto* registry = World::Current().FindExtension<VirtualCameraRegistry>()) registry->Remove(*this);
}

RANKFIRE_RECORD(ThirdPersonFollow) {
    t.Field("CameraDistance", &ThirdPersonFollow::CameraDistance)
        .Field("ShoulderOffset", &ThirdPersonFollow::ShoulderOffset)
        .Field("VerticalArmLength", &ThirdPersonFollow::VerticalArmLength)
        .Field("Damping", &ThirdPersonFollow::Damping);
}
RANKFIRE_RECORD(CameraNoise) {
    t.Field("AmplitudeGain", &CameraNoise::AmplitudeGain)
        .Field("FrequencyGain", &CameraNoise::FrequencyGain)
        .Field("PositionAmplitude", &CameraNoise::PositionAmplitude)
        .Field("RotationAmplitude", &CameraNoise::RotationAmplitude)
        .Field("Frequency", &CameraNoise::Frequency);
}
// Body and Noise are read as records, found by type among the registrations above; without those,
// reading them reports an error.
RANKFIRE_COMPONENT(VirtualCamera) {
    t.Field("Follow", &VirtualCamera::Follow)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("Priority", &VirtualCamera::Priority)
        .Field("FieldOfView", &VirtualCamera::FieldOfView)
        .Field("Body", &VirtualCamera::Body)
        .Field("Noise", &VirtualCamera::Noise);
}

}  // namespace engine
