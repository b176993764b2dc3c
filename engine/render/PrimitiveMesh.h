#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A corner of a unit primitive: every shape fits the box -0.5 .. 0.5 on each axis (a plane lies at y = 0), so
// a MeshRenderer's size scales it. A capsule's corners say which end they belong to (+0.5 top, -0.5 bottom, 0
// for every other shape): its round ends keep their shape while its body stretches to the size's height.
struct MeshVertex {
    Vector3 position;
    float capsuleEnd = 0.0f;
};

// Indexed triangles. Shading is flat, from each face's own slope, so corners are shared between faces and
// carry no normals: the fewest corners for the GPU to transform.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

PrimitiveMesh BuildPrimitiveMesh(MeshShape shape);

constexpr int kMeshShapeCount = static_cast<int>(MeshShape::Plane) + 1;

}  // namespace engine
