#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/SmartScript.h"

namespace game {

// Blows the bodies on its object and its active descendants apart from an origin each time it is enabled
// (a crate bursting into planks), each body with its own random force and radius.
class ExplosionForceApplier : public SmartScript {
public:
    engine::Vector2 _force = engine::Vector2::zero();   // range
    engine::Vector2 _radius = engine::Vector2::zero();  // range, metres
    float _upwardsModifier = 0.0f;
    engine::Ref<engine::Transform> _origin;  // its own transform when absent

    void OnEnable() override;

private:
    std::vector<engine::Rigidbody*> _bodies;  // kept between enablings so that a burst allocates nothing
};

}  // namespace game
