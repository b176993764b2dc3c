#pragma once

namespace engine {

// A procedural shake of a virtual camera's pose: smooth, bounded, the same in every run. The gains scale the
// profile below; a gain of 0 is no shake.
struct CameraNoise {
    float AmplitudeGain = 0.0f;      // multiplies both amplitudes, >= 0
    float FrequencyGain = 1.0f;      // multiplies the frequency, >= 0
    float PositionAmplitude = 0.1f;  // metres at gain 1, per axis at most
    float RotationAmplitude = 1.0f;  // degrees at gain 1, per axis at most
    float Frequency = 1.0f;          // main shakes per second at gain 1
};

}  // namespace engine
