/*
 * Owns a vertex array with its static points and its instance buffer, and draws the one repeated
 * over the other. The instance attributes must be described once before the first Draw.
 */
#include "engine/render/InstancedGeometry.h"

#include "engine/render/GlBuffers.h"

namespace engine {

// Two floats make a vertex, so 12 floats give 6 vertices, or two triangles.
InstancedGeometry::InstancedGeometry(std::span<const float> points)
    : _vertexCount(static_cast<GLsizei>(points.size() / 2)) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_points);
    glBindBuffer(GL_ARRAY_BUFFER, _points);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size_bytes()), points.data(), GL_STATIC_DRAW);
    VertexAttribute(0, 2, 2 * sizeof(float), 0, 0);
    glGenBuffers(1, &_instances);
    glBindVertexArray(0);
}

InstancedGeometry::~InstancedGeometry() {
    glDeleteBuffers(1, &_points);
    glDeleteBuffers(1, &_instances);
    glDeleteVertexArrays(1, &_vertexArray);
}

void InstancedGeometry::Draw(const void* instances, std::size_t bytes, std::size_t count) {
    glBindVertexArray(_vertexArray);
    // Growing replaces the buffer's storage but not its id, so the attributes described earlier
    // stay valid.
    UploadInstances(_instances, _instanceCapacity, instances, bytes);
    glDrawArraysInstanced(GL_TRIANGLES, 0, _vertexCount, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace engine
