/*
 * Draws the gathered mesh instances, one instanced call per shape in use, and then their ground
 * shadows in one more. The constructor builds a vertex array for each shape, holding its mesh,
 * indices and instance layout, plus a flat quad for the shadows. Draw uploads the frame's
 * instances into those buffers and sets the uniforms of each program while it is in use. Meshes go
 * first and write depth; the shadows are then blended over them and tested against that depth. The
 * attribute locations, the instance structs and the shader inputs must agree.
 */
#include "engine/render/MeshPass.h"

#include <cstddef>
#include <vector>

#include "engine/render/GlBuffers.h"

namespace engine {

namespace {

// The size is applied here rather than in the model matrix, so a capsule can be lengthened without
// stretching its round ends. For a size of (1, 3, 2) the width is 1 and aCapsuleEnd is scaled by 3
// - 1 = 2. A height below the width gives 0 there, so the ends meet and the capsule is no shorter
// than it is wide. iSize.w carries the emissive value, not a dimension.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aCapsuleEnd;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iSize;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
uniform bool uCapsule;
out vec3 vWorld;
out vec4 vColor;
out float vEmissive;
void main() {
    vec3 local = aPosition * iSize.xyz;
    if (uCapsule) {
        // Round ends as wide as the body; the body takes the rest of the height.
        float width = min(iSize.x, iSize.z);
        local.y = aPosition.y * width + aCapsuleEnd * max(iSize.y - width, 0.0);
    }
    vec4 world = iModel * vec4(local, 1.0);
    vWorld = world.xyz;
    vColor = iColor;
    vEmissive = clamp(iSize.w, 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Ambient light follows the normal's y: 1 takes the sky colour, -1 the ground colour, and a
// vertical wall half of each. An emissive of 1 ignores the lighting but is still fogged. Fog falls
// off exponentially: at density 0.01 and distance 100, exp(-1) leaves about 37% of the surface
// colour and the rest is fog.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in float vEmissive;
uniform vec3 uCameraPosition;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    // Flat shading: the face's own normal from how the position changes across it, turned toward the viewer
    // so that winding and handedness do not matter.
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPosition - vWorld;
    if (dot(normal, toCamera) < 0.0) normal = -normal;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLightColor * max(dot(normal, uTowardLight), 0.0));
    vec3 shaded = mix(lit, vColor.rgb, vEmissive);
    float seen = exp(-uFogDensity * length(toCamera));
    fragColor = vec4(mix(uFogColor, shaded, seen), vColor.a);
}
)";

// The quad's second coordinate goes to world z, so the shadow lies level whatever the slope of the
// ground under it.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreAndRadius;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vec3 world = iCentreAndRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCentreAndRadius.w;
    vCorner = aCorner;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Darkness stays at 0.45 up to a quarter of the radius and falls to 0 at the rim; at 0.625, midway
// between, it is 0.225. The quad's corners lie beyond the rim and stay fully transparent, so no
// discard is needed. Fog thins the alpha here, because the floor below has already been mixed with
// the fog colour.
const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    // Darkest under the middle, gone at the rim; fading with the fog like what it lies on.
    float darkness = 0.45 * (1.0 - smoothstep(0.25, 1.0, length(vCorner)));
    float seen = exp(-uFogDensity * length(uCameraPosition - vWorld));
    fragColor = vec4(0.0, 0.0, 0.0, darkness * seen);
}
)";

// Alpha is dropped, as the shader's colour uniforms are vec3.
void SetColor(GLint uniform, const Color& c) { glUniform3f(uniform, c.r, c.g, c.b); }

}  // namespace

// Locations belong to one program, so names that both shaders share are looked up in each and kept
// apart.
MeshPass::MeshPass()
    : _meshProgram("mesh", kMeshVertex, kMeshFragment), _shadowProgram("shadow", kShadowVertex, kShadowFragment) {
    _uViewProjection = _meshProgram.Uniform("uViewProjection");
    _uCapsule = _meshProgram.Uniform("uCapsule");
    _uCameraPosition = _meshProgram.Uniform("uCameraPosition");
    _uTowardLight = _meshProgram.Uniform("uTowardLight");
    _uLightColor = _meshProgram.Uniform("uLightColor");
    _uSkyAmbient = _meshProgram.Uniform("uSkyAmbient");
    _uGroundAmbient = _meshProgram.Uniform("uGroundAmbient");
    _uFogColor = _meshProgram.Uniform("uFogColor");
    _uFogDensity = _meshProgram.Uniform("uFogDensity");
    _uShadowViewProjection = _shadowProgram.Uniform("uViewProjection");
    _uShadowCameraPosition = _shadowProgram.Uniform("uCameraPosition");
    _uShadowFogDensity = _shadowProgram.Uniform("uFogDensity");

    // The array index is the MeshShape value, which Draw relies on to pair a shape's buffers with
    // its instances. The vertex array is bound before any buffer is described, since it records
    // the attribute sources and the index buffer.
    for (int s = 0; s < kMeshShapeCount; ++s) {
        ShapeBuffers& b = _shapes[static_cast<std::size_t>(s)];
        const PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<MeshShape>(s));
        glGenVertexArrays(1, &b.vertexArray);
        glBindVertexArray(b.vertexArray);
        glGenBuffers(1, &b.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, b.mesh);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        VertexAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), 0);
        VertexAttribute(1, 1, sizeof(MeshVertex), offsetof(MeshVertex, capsuleEnd), 0);
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);  // kept by the vertex array
        // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in Draw, so a mesh cannot address
        // more than 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        b.vertexCount = static_cast<GLsizei>(mesh.indices.size());
        glGenBuffers(1, &b.instances);
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        // A mat4 attribute takes four locations in a row, one per column of 16 bytes: column 2 is
        // read at location 4 from 32 bytes into the model. The matrix therefore fills locations 2
        // to 5, and size starts at 6.
        for (GLuint column = 0; column < 4; ++column)
            VertexAttribute(2 + column, 4, sizeof(MeshInstance), offsetof(MeshInstance, model) + column * 16, 1);
        VertexAttribute(6, 4, sizeof(MeshInstance), offsetof(MeshInstance, size), 1);
        VertexAttribute(7, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), 1);
    }

    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &_shadow.vertexArray);
    glBindVertexArray(_shadow.vertexArray);
    glGenBuffers(1, &_shadow.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, _shadow.mesh);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    VertexAttribute(0, 2, 2 * sizeof(float), 0, 0);
    _shadow.vertexCount = 6;
    glGenBuffers(1, &_shadow.instances);
    glBindBuffer(GL_ARRAY_BUFFER, _shadow.instances);
    VertexAttribute(1, 4, sizeof(ShadowInstance), 0, 1);
    // With no vertex array bound, later index buffer bindings cannot change the last one set up
    // here.
    glBindVertexArray(0);
}

MeshPass::~MeshPass() {
    auto release = [](ShapeBuffers& b) {
        glDeleteBuffers(1, &b.mesh);
        glDeleteBuffers(1, &b.indices);
        glDeleteBuffers(1, &b.instances);
        glDeleteVertexArrays(1, &b.vertexArray);
    };
    for (auto& b : _shapes) release(b);
    release(_shadow);
}

int MeshPass::Draw(const MeshBatches& batches, const MeshView& view, const SceneLighting& lighting) {
    int drawCalls = 0;
    // The state is set in full instead of assumed: BillboardPass::Draw, for one, leaves blending
    // on, and meshes must overwrite what is behind them.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    _meshProgram.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(_uCameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(_uTowardLight, lighting.towardLight.x, lighting.towardLight.y, lighting.towardLight.z);
    SetColor(_uLightColor, lighting.lightColor);
    SetColor(_uSkyAmbient, lighting.skyAmbient);
    SetColor(_uGroundAmbient, lighting.groundAmbient);
    // Fog uses the sky colour, so distant meshes fade into that colour.
    SetColor(_uFogColor, lighting.sky);
    glUniform1f(_uFogDensity, view.fogDensity);
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto& instances = batches.Instances(static_cast<MeshShape>(s));
        // An empty shape costs no upload or draw call and is not counted in the result.
        if (instances.empty()) continue;
        ShapeBuffers& b = _shapes[static_cast<std::size_t>(s)];
        glBindVertexArray(b.vertexArray);
        UploadInstances(b.instances, b.instanceCapacity, instances.data(), instances.size() * sizeof(MeshInstance));
        // Set for every shape drawn, because a uniform keeps its value and the next shape would
        // otherwise inherit the capsule's stretching.
        glUniform1i(_uCapsule, static_cast<MeshShape>(s) == MeshShape::Capsule ? 1 : 0);
        glDrawElementsInstanced(GL_TRIANGLES, b.vertexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++drawCalls;
    }

    const auto& shadows = batches.Shadows();
    if (!shadows.empty()) {
        // Blended over the floor, tested against it but not hiding what stands on it.
        glEnable(GL_BLEND);
        // The second pair of factors leaves the framebuffer's alpha as it was, while the first
        // darkens the colour by the shadow's alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Without depth writes, overlapping shadows at the same height do not reject one another.
        glDepthMask(GL_FALSE);
        _shadowProgram.Use();
        glUniformMatrix4fv(_uShadowViewProjection, 1, GL_FALSE, view.viewProjection.m);
        glUniform3f(_uShadowCameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        glUniform1f(_uShadowFogDensity, view.fogDensity);
        glBindVertexArray(_shadow.vertexArray);
        UploadInstances(_shadow.instances, _shadow.instanceCapacity, shadows.data(),
                        shadows.size() * sizeof(ShadowInstance));
        glDrawArraysInstanced(GL_TRIANGLES, 0, _shadow.vertexCount, static_cast<GLsizei>(shadows.size()));
        ++drawCalls;
        // Turned back on for whatever draws or clears depth next.
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace engine
