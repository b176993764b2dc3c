#pragma once
#include <epoxy/gl.h>

namespace engine {

// A linked vertex + fragment shader program. Construction needs a current GL context; a shader that does not
// compile or link raises a Failure with the stage and the driver's log, as it is a bug of ours, not bad input.
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // Looked up once by the caller and kept: names do not change.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace engine
