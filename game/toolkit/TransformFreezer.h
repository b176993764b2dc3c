#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// Holds chosen axes of its object's world position, and if asked its world rotation, where they were when it
// was created, whatever its parent or anything else does to them.
class TransformFreezer : public engine::Component {
public:
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;
    bool freezeRotation = false;
    engine::Vector3 initialPosition = engine::Vector3::zero();
    engine::Quaternion initialRotation = engine::Quaternion::identity();

    void Awake() override;
    void Update() override;
};

}  // namespace game
