/*
 * Builds a shader program from two sources and owns it until destruction. Each stage is compiled
 * first, then both are linked; a failure at any step deletes the GL objects made so far and throws
 * with the driver's log.
 */
#include "engine/render/GlProgram.h"

#include <string>

#include "engine/core/Failure.h"

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw Failure(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                  " shader does not compile: " + log);
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare id with no owner, so it has to be deleted by hand before the
        // exception goes on.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    char log[2048] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    // The destructor does not run for an object whose constructor throws.
    glDeleteProgram(_program);
    throw Failure(std::string(name) + " shader program does not link: " + log);
}

GlProgram::~GlProgram() { glDeleteProgram(_program); }

}  // namespace engine
