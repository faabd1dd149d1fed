/*
 * Builds a GL program by compiling both sources and linking the results, and deletes whatever was
 * already made when a step fails. A name of 0 stands for failure at each step.
 */
#include "Engine/Render/GlProgram.h"

#include <epoxy/gl.h>

#include <array>

namespace Engine::Render {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // GL ends the log with a null inside the given size, so a longer text is cut after 2047
        // characters.
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader did not compile: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0)
        return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion here and goes away together with the
    // program, so neither name has to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader program did not link: ") + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace Engine::Render
