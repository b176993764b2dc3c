#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace game {

// Leaves its parent at start but keeps following the former parent's position (not its rotation); goes when
// the former parent goes.
class RotationIgnorer : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _originalSwift = engine::Vector3::zero();
};

}  // namespace game
