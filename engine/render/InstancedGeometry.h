#pragma once
#include <cstddef>
#include <span>

#include <epoxy/gl.h>

namespace engine {

// What an instanced pass draws from: a vertex array over a static buffer of 2D points (two floats per vertex at
// location 0, read as triangles) and a per-instance buffer that grows only when the frame's instances no longer
// fit. Needs a current GL context for its whole life.
class InstancedGeometry {
public:
    explicit InstancedGeometry(std::span<const float> points);
    ~InstancedGeometry();
    InstancedGeometry(const InstancedGeometry&) = delete;
    InstancedGeometry& operator=(const InstancedGeometry&) = delete;

    // Calls `describe` with the vertex array and the instance buffer bound, for it to set the per-instance
    // attributes (VertexAttribute with divisor 1).
    template <typename Describe>
    void DescribeInstances(Describe&& describe) {
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        describe();
        glBindVertexArray(0);
    }
    // Uploads `count` instances of `bytes` in all and draws the triangles once per instance.
    void Draw(const void* instances, std::size_t bytes, std::size_t count);

private:
    GLuint _vertexArray = 0, _points = 0, _instances = 0;
    GLsizei _vertexCount = 0;
    GLsizeiptr _instanceCapacity = 0;  // bytes
};

}  // namespace engine
