#pragma once
#include <cstddef>

#include <epoxy/gl.h>

namespace engine {

// A float attribute read from the bound GL_ARRAY_BUFFER: per vertex (divisor 0) or per instance (divisor 1).
inline void VertexAttribute(GLuint location, GLint floats, std::size_t stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

// Puts this frame's instances into the buffer, growing its storage only when they no longer fit, so a steady
// scene reallocates nothing on the GPU either.
inline void UploadInstances(GLuint buffer, GLsizeiptr& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto size = static_cast<GLsizeiptr>(bytes);
    if (size > capacity) {
        capacity = size * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, size, data);
}

}  // namespace engine
