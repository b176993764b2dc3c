#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/toolkit/UpdateType.h"

namespace game {

// Keeps its object on a target's position (on the chosen axes, at the offset it started with) and, if asked,
// on its rotation; removes its object once the target is gone.
class TransformHook : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool hookRotation = true;
    bool deattachParentOnStart = true;
    bool useInitialSwift = true;
    bool destroyOnParentNull = true;
    engine::Vector3 _followAxes{1.0f, 1.0f, 1.0f};
    float followSmoothness = -1.0f;  // seconds to catch up; below 0 it jumps
    UpdateType _updateType = UpdateType::PerFrame;

    engine::Transform* Target() const { return target.Get(); }
    // An absent transform is ignored.
    void SetTarget(engine::Transform* value);

    void Start() override { SetTarget(target.Get()); }
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Hook(float deltaTime);

private:
    engine::Vector3 _initialSwift = engine::Vector3::zero();
    engine::Vector3 _followVelocity = engine::Vector3::zero();
};

}  // namespace game
