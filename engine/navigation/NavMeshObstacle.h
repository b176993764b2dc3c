#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A box that agents go around. With carve set, its footprint (the world bounds of the box, widened by the agent
// radius) is cut out of the navigation mesh at the bake; without it the obstacle does nothing yet.
class NavMeshObstacle : public Component {
public:
    Vector3 center = Vector3::zero();  // local, metres
    Vector3 size = Vector3::one();     // local full extents, metres, before scale
    bool carve = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
