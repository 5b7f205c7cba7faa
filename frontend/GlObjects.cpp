/*
 * Builds the OpenGL programs and picture storage that renderers share, working on whichever
 * context is current. Sources go through Compile one stage at a time and are then joined by
 * LinkProgram, with driver failures turned into exceptions. Picture storage goes to the texture
 * the caller has already bound.
 */
#include "frontend/GlObjects.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>  // Required for: the 3.3 core functions

#include <stdexcept>
#include <string>

namespace Frontend {

// The text starts right after the bracket because #version must come before anything else in a
// shader. A vertex shader paired with it must output a vec2 named `at`.
const char* const pictureFragment = R"(#version 330 core
in vec2 at;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = texture(picture, at);
}
)";

namespace {

// The caller owns the returned shader and must delete it. On failure the log is read before the
// shader is deleted, as it goes with it.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (done == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

unsigned LinkProgram(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fragmentShader = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // Linked programs keep what they need; the shaders themselves can go at once.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    // Stages that compile alone can still disagree, such as on the type of `at`; that shows only
    // here.
    GLint done = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &done);
    if (done == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        throw std::runtime_error(std::string("a program does not link: ") + log);
    }
    return program;
}

void AllocateWindowPicture(glm::ivec2 size) {
    // Left unsized and given in the window's byte order, the driver keeps the picture as the window does.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    // Only level 0 exists, and the default minifying filter expects mipmaps, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace Frontend
