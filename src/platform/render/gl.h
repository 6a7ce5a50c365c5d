#pragma once
// OpenGL ES 3 for the renderer's own files; nothing that game code includes may include this.
#include <GLES3/gl3.h>

#include <string>

namespace ta {

/// Compiles and links a program; throws std::runtime_error with the compiler's log, naming `name`.
/// `retrievable`: the driver keeps the binary for glGetProgramBinary (the program cache).
GLuint buildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                    bool retrievable = false);

/// Counts the draw calls of a frame; every pass draws through it.
struct DrawCounter {
    int calls = 0;
    void elements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
        glDrawElements(mode, count, type, offset);
        ++calls;
    }
    void elementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances) {
        glDrawElementsInstanced(mode, count, type, offset, instances);
        ++calls;
    }
    void arrays(GLenum mode, GLint first, GLsizei count) {
        glDrawArrays(mode, first, count);
        ++calls;
    }
};

}  // namespace ta
