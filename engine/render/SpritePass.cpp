/*
 * Shapes every sprite from one fan mesh in the vertex shader, so squares and fans share a draw
 * call. The constructor looks up the uniforms and ties the fields of SpriteInstance to attribute
 * locations 1 to 6; Draw sets the blending and uniforms, then hands over the batch's instances.
 * The shader's layout, those location numbers and the fields of SpriteInstance have to change
 * together.
 */
#include "engine/render/SpritePass.h"

#include <cstddef>
#include <vector>

#include "engine/render/GlBuffers.h"

namespace engine {

namespace {

// Segments of the one mesh every sprite is drawn from: a whole turn of them puts a vertex on each corner of a
// square (every 45 degrees), and a fan's arc reads round.
constexpr int kSegments = 32;

// iShape holds the reach, half the spread and the turn (both in radians), and a flag above 0.5 for
// a square. Dividing by the larger component takes the 45 degree direction (0.707, 0.707) to the
// corner (1, 1). A positive turn carries forward, (0, 1), toward +x.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aFan;  // x: 0..1 across the spread; y: 0 at the tip, 1 on the rim
layout(location = 1) in mat4 iModel;
layout(location = 5) in vec4 iShape;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
out float vRim;
out vec4 vColor;
out vec3 vWorld;
void main() {
    float halfSpread = iShape.y;
    float a = mix(-halfSpread, halfSpread, aFan.x);
    vec2 dir = vec2(sin(a), cos(a));
    // A square: the rim pushed out onto the square's edges.
    if (iShape.w > 0.5) dir /= max(abs(dir.x), abs(dir.y));
    float s = sin(iShape.z), c = cos(iShape.z);
    dir = vec2(c * dir.x + s * dir.y, c * dir.y - s * dir.x);
    vec4 world = iModel * vec4(vec3(dir.x, 0.0, dir.y) * (aFan.y * iShape.x), 1.0);
    vRim = aFan.y;
    vColor = iColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// With an alpha of 0.5 the tip shows 0.3 and the rim 0.9 before fog. Fog fades the alpha and
// leaves the colour alone, so a distant sprite thins out over what lies behind it.
const char* kSpriteFragment = R"(#version 330 core
in float vRim;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    // Denser toward the rim, with a brighter band on it, so where the reach ends reads on any floor.
    float strength = mix(0.6, 1.0, vRim) + 0.8 * smoothstep(0.9, 0.97, vRim);
    float seen = exp(-uFogDensity * length(uCameraPosition - vWorld));
    fragColor = vec4(vColor.rgb, clamp(vColor.a * strength, 0.0, 1.0) * seen);
}
)";

}  // namespace

// A triangle per segment: the tip, then the rim at both ends; x across the spread, y from tip to rim.
namespace {

std::vector<float> FanPoints() {
    std::vector<float> fan;
    for (int i = 0; i < kSegments; ++i) {
        // One segment's end and the next one's start come from the same division, so neighbouring
        // triangles meet without a crack.
        const float from = static_cast<float>(i) / kSegments, to = static_cast<float>(i + 1) / kSegments;
        fan.insert(fan.end(), {from, 0.0f, from, 1.0f, to, 1.0f});
    }
    return fan;
}

}  // namespace

SpritePass::SpritePass() : _program("sprite", kSpriteVertex, kSpriteFragment), _fans(FanPoints()) {
    _uViewProjection = _program.Uniform("uViewProjection");
    _uCameraPosition = _program.Uniform("uCameraPosition");
    _uFogDensity = _program.Uniform("uFogDensity");
    _fans.DescribeInstances([] {
        // A mat4 attribute takes four consecutive locations, one per 16-byte column, which is why
        // the shape starts at 5.
        for (GLuint column = 0; column < 4; ++column)
            VertexAttribute(1 + column, 4, sizeof(SpriteInstance), offsetof(SpriteInstance, model) + column * 16, 1);
        VertexAttribute(5, 4, sizeof(SpriteInstance), offsetof(SpriteInstance, shape), 1);
        VertexAttribute(6, 4, sizeof(SpriteInstance), offsetof(SpriteInstance, color), 1);
    });
}

int SpritePass::Draw(const SpriteBatch& batch, const MeshView& view) {
    const auto& instances = batch.Instances();
    if (instances.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // the frame stays opaque
    _program.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(_uCameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform1f(_uFogDensity, view.fogDensity);
    _fans.Draw(instances.data(), instances.size() * sizeof(SpriteInstance), instances.size());
    // A depth clear obeys this mask too, so leaving it off would keep the next clear from working.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
