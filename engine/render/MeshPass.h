#pragma once
#include <array>

#include <epoxy/gl.h>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/SceneLighting.h"

namespace engine {

// What the mesh pass films through this frame.
struct MeshView {
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    float fogDensity = 0.0f;
};

// Draws the gathered MeshRenderers, one instanced draw per shape, lit flat by the scene's light and fogged,
// then their blob shadows in one more. Needs a current GL context for its whole life.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Returns the draw calls it made.
    int Draw(const MeshBatches& batches, const MeshView& view, const SceneLighting& lighting);

private:
    struct ShapeBuffers {
        GLuint vertexArray = 0, mesh = 0, indices = 0, instances = 0;
        GLsizei vertexCount = 0;  // indices, for an indexed shape
        GLsizeiptr instanceCapacity = 0;  // bytes
    };

    GlProgram _meshProgram;
    GlProgram _shadowProgram;
    std::array<ShapeBuffers, kMeshShapeCount> _shapes{};
    ShapeBuffers _shadow{};
    GLint _uViewProjection, _uCapsule, _uCameraPosition, _uTowardLight, _uLightColor, _uSkyAmbient, _uGroundAmbient,
        _uFogColor, _uFogDensity;
    GLint _uShadowViewProjection, _uShadowCameraPosition, _uShadowFogDensity;
};

}  // namespace engine
