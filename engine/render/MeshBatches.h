#pragma once
#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// What the GPU gets per drawn MeshRenderer, laid out as the vertex shader reads it.
struct MeshInstance {
    float model[16];  // object to world, the renderer's offset included; column-major
    float size[4];    // xyz: the renderer's size; w: emissive
    float color[4];
};

// A soft round shadow on the ground: xyz the centre, w the radius.
struct ShadowInstance {
    float centreAndRadius[4];
};

// The frame's MeshRenderers sorted by shape, one list per instanced draw. Gathered on the CPU so that what is
// drawn is tested headless; the lists keep their storage, so a frame allocates nothing once they have grown.
class MeshBatches {
public:
    // Every enabled MeshRenderer on an object active in the hierarchy, in scene order.
    void Gather(const World& world);
    const std::vector<MeshInstance>& Instances(MeshShape shape) const {
        return _instances[static_cast<std::size_t>(shape)];
    }
    // One per gathered renderer with blobShadow: on the first collider below the bottom of its shape (none when
    // nothing is below), or at that bottom in a world without physics.
    const std::vector<ShadowInstance>& Shadows() const { return _shadows; }

private:
    std::vector<MeshRenderer*> _renderers;
    std::array<std::vector<MeshInstance>, kMeshShapeCount> _instances;
    std::vector<ShadowInstance> _shadows;
};

}  // namespace engine
