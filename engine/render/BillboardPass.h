#pragma once
#include <epoxy/gl.h>

#include "engine/math/Vector3.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstancedGeometry.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticleBatch.h"

namespace engine {

// Draws the gathered particles as soft round quads facing the camera, all in one instanced draw: blended
// (covering or adding light, as each particle's glow says), depth-tested against the scene but not
// depth-written, so that particles never hide one another. Needs a current GL context for its whole life.
class BillboardPass {
public:
    BillboardPass();
    BillboardPass(const BillboardPass&) = delete;
    BillboardPass& operator=(const BillboardPass&) = delete;

    // `right` and `up`: the camera's axes in the world, which the quads lie along. Returns the draw calls it made.
    int Draw(const ParticleBatch& batch, const MeshView& view, Vector3 right, Vector3 up);

private:
    GlProgram _program;
    InstancedGeometry _quads;
    GLint _uViewProjection, _uRight, _uUp, _uCameraPosition, _uFogDensity;
};

}  // namespace engine
