#pragma once
#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/MeshPass.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

// Draws the gathered sprites in one instanced draw, blended over what the mesh pass drew: depth-tested so that
// what stands on a zone hides it, not depth-written so that sprites do not hide each other. Fogged like meshes.
// Needs a current GL context for its whole life.
class SpritePass {
public:
    SpritePass();
    ~SpritePass();
    SpritePass(const SpritePass&) = delete;
    SpritePass& operator=(const SpritePass&) = delete;

    // Returns the draw calls it made.
    int Draw(const SpriteBatch& batch, const MeshView& view);

private:
    GlProgram _program;
    GLuint _vertexArray = 0, _mesh = 0, _instances = 0;
    GLsizei _vertexCount = 0;
    GLsizeiptr _instanceCapacity = 0;  // bytes
    GLint _uViewProjection, _uCameraPosition, _uFogDensity;
};

}  // namespace engine
