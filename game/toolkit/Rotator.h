/*
 * Holds the settings of a spinning object and the values derived from them. Speed() folds the
 * fixed and the random setting into one pair, and the torque vector is built from the chosen axis.
 * The derived values are stored, so changing a setting does not by itself alter them.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/Axis.h"
#include "game/toolkit/UpdateType.h"

namespace game {

// Spins its object about one axis at a fixed or randomly drawn speed (degrees per second).
class Rotator : public engine::Component {
public:
    engine::Vector2 _speed = engine::Vector2::zero();  // the random range
    float speed = 0.0f;                                 // the fixed speed
    bool _randomizeSign = false;
    bool _isLocal = false;
    Axis _axis = Axis::Z;
    UpdateType _updateType = UpdateType::PerFrame;
    bool _useRigidbody = false;
    float speedFactor = 1.0f;
    bool isRandom = false;

    // Both modes give a pair: a fixed speed of 90 comes back as {90, 90}, a range without width.
    engine::Vector2 Speed() const { return isRandom ? _speed : engine::Vector2{speed, speed}; }
    float CalculatedSpeed() const { return _calculatedSpeed; }
    void RecalculateSpeed();
    // Has to run again after _axis changes, since the vector is kept.
    void InitTorqueVector() { _torqueVector = OnAxis(_axis, 1.0f); }
    void SwitchRandomness() { isRandom = !isRandom; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Rotate(float deltaTime);

private:
    float _calculatedSpeed = 0.0f;
    engine::Vector3 _torqueVector = engine::Vector3::zero();
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
