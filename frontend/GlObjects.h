// OpenGL objects both renderers make the same way.
#pragma once

#include <glm/vec2.hpp>

namespace Frontend {

// A fragment shader that only reads `picture` at `at`: a software renderer runs it by a fast path of its own
// where a draw is a rectangle over a framebuffer without a depth buffer.
extern const char* const pictureFragment;

// The program of the two shaders' sources; a shader that does not compile or a program that does not link
// throws, with the driver's log.
unsigned LinkProgram(const char* vertex, const char* fragment);

// Storage of `size` pixels for the bound 2D texture, nearest filtered and clamped at its edges, kept in the
// window's own byte order: a software renderer then copies and blends it onto the window by a fast path.
void AllocateWindowPicture(glm::ivec2 size);

}  // namespace Frontend
