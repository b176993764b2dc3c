#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over the next step: dv = F * dt / mass
    Acceleration,    // m/s^2 over the next step, mass ignored: dv = a * dt
    Impulse,         // N*s, at once: dv = I / mass
    VelocityChange,  // m/s, at once, mass ignored
};

}  // namespace engine
