#pragma once
#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/InstancedGeometry.h"
#include "engine/render/MeshPass.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

// Draws the gathered sprites in one instanced draw, blended over what the mesh pass drew: depth-tested so that
// what stands on a zone hides it, not depth-written so that sprites do not hide each other. Fogged like meshes.
// Needs a current GL context for its whole life.
class SpritePass {
public:
    SpritePass();
    SpritePass(const SpritePass&) = delete;
    SpritePass& operator=(const SpritePass&) = delete;

    // Returns the draw calls it made.
    int Draw(const SpriteBatch& batch, const MeshView& view);

private:
    GlProgram _program;
    InstancedGeometry _fans;
    GLint _uViewProjection, _uCameraPosition, _uFogDensity;
};

}  // namespace engine
