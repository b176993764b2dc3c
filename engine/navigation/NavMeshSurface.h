#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the static BoxColliders and MeshColliders of its object as walkable ground for the navigation mesh.
// Enabling or disabling it makes the mesh bake again at its next use.
class NavMeshSurface : public Component {
public:
    int area = 0;  // 0 .. kNavMeshAreaCount-1; agents walk it when their areaMask has this bit

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
