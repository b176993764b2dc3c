#pragma once
#include "engine/core/Asset.h"

namespace engine {

// Designer-set values of the navigation mesh bake, loaded from the resources as "NavMeshBakeSettings" when a
// navigation world starts. The agent values shape the mesh (clearance from walls, steps it may climb); the
// cell values trade bake time for detail.
class NavMeshBakeSettings : public Asset {
public:
    float agentRadius = 0.5f;   // metres kept clear of walls and carved obstacles
    float agentHeight = 2.0f;   // metres of headroom a walkable spot needs
    float agentMaxClimb = 0.4f; // metres of step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees; steeper ground is not walkable
    float cellSize = 0.2f;      // metres, horizontal voxel size
    float cellHeight = 0.1f;    // metres, vertical voxel size
};

}  // namespace engine
