/*
 * Renders a batch of particles as camera-facing quads in one instanced draw. The constructor
 * compiles the shaders, looks up the uniforms and ties the fields of Particle to the instance
 * attributes; Draw then sets the GL state, uploads the particle array byte for byte and issues the
 * call. Because nothing is converted on the way, the struct's layout, the attribute descriptions
 * and the shader's inputs must change together. Particles are drawn in batch order, unsorted, and
 * must come after the opaque scene, whose depth they are tested against.
 */
#include "engine/render/BillboardPass.h"

#include <cstddef>

#include "engine/render/GlBuffers.h"

namespace engine {

namespace {

// The instance attributes read the particles as they are gathered.
static_assert(offsetof(Particle, size) == 3 * sizeof(float) && offsetof(Particle, color) == 4 * sizeof(float) &&
                  offsetof(Particle, glow) == 8 * sizeof(float),
              "the billboard shader reads a Particle as position, size, colour, glow");

// Corners run from -1 to 1, so half the size scales them: a particle of size 2 reaches 1 unit to
// either side of its centre. Fog is measured from the centre, so the whole quad fades evenly, and
// it lowers alpha instead of mixing in a fog colour.
const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreAndSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iGlow;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
out float vGlow;
void main() {
    vec3 world = iCentreAndSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * iCentreAndSize.w);
    vCorner = aCorner;
    float seen = exp(-uFogDensity * length(uCameraPosition - iCentreAndSize.xyz));
    vColor = vec4(iColor.rgb, iColor.a * seen);
    vGlow = clamp(iGlow, 0.0, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// d is the squared distance from the middle, which needs no square root: halfway to the rim d is
// 0.25 and the softness 0.75 * 0.75 = 0.5625. A glow of 1 writes alpha 0, so the blend keeps all
// of what is behind and adds the colour to it.
const char* kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vGlow;
out vec4 fragColor;
void main() {
    // Round and soft: full in the middle, nothing at the rim.
    float d = dot(vCorner, vCorner);
    if (d >= 1.0) discard;
    float soft = (1.0 - d) * (1.0 - d);
    float a = vColor.a * soft;
    // Premultiplied: what glows adds its light, the rest covers what is behind, in the same blend.
    fragColor = vec4(vColor.rgb * a, a * (1.0 - vGlow));
}
)";

}  // namespace

// Two triangles over the particle's square, corners at -1 .. 1.
constexpr float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

BillboardPass::BillboardPass() : _program("billboard", kBillboardVertex, kBillboardFragment), _quads(kCorners) {
    _uViewProjection = _program.Uniform("uViewProjection");
    _uRight = _program.Uniform("uRight");
    _uUp = _program.Uniform("uUp");
    _uCameraPosition = _program.Uniform("uCameraPosition");
    _uFogDensity = _program.Uniform("uFogDensity");

    // The locations match the vertex shader's. Location 1 takes four floats from position on, so
    // the size that follows it arrives as w.
    _quads.DescribeInstances([] {
        VertexAttribute(1, 4, sizeof(Particle), offsetof(Particle, position), 1);
        VertexAttribute(2, 4, sizeof(Particle), offsetof(Particle, color), 1);
        VertexAttribute(3, 1, sizeof(Particle), offsetof(Particle, glow), 1);
    });
}

int BillboardPass::Draw(const ParticleBatch& batch, const MeshView& view, Vector3 right, Vector3 up) {
    const auto particles = batch.Particles();
    if (particles.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is ONE because the shader has already multiplied colour by alpha;
    // GL_SRC_ALPHA would apply it twice.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // the frame stays opaque
    _program.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(_uRight, right.x, right.y, right.z);
    glUniform3f(_uUp, up.x, up.y, up.z);
    glUniform3f(_uCameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform1f(_uFogDensity, view.fogDensity);
    _quads.Draw(particles.data(), particles.size_bytes(), particles.size());
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
