#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// The answer of a navigation mesh query.
struct NavMeshHit {
    Vector3 position = Vector3::zero();  // the point on the mesh
    float distance = 0.0f;               // from the queried point, metres
    bool hit = false;
};

// Area masks: bit i selects area i; surfaces bake into area 0 unless they say otherwise.
inline constexpr int kNavMeshAreaCount = 16;
inline constexpr unsigned kAllNavMeshAreas = (1u << kNavMeshAreaCount) - 1u;

}  // namespace engine
