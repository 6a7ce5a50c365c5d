/*
 * Draws the debug lines as coloured vertex pairs in one call. The constructor records the vertex
 * layout in a vertex array; each draw() restages the lines, uploads them and sets its own blend
 * and depth state, which it leaves set on return.
 */
#include "platform/render/debug_line_drawer.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace ta {

namespace {

const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// With a buffer bound, OpenGL reads the pointer argument of glVertexAttribPointer as an offset
// into that buffer.
const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

DebugLineDrawer::DebugLineDrawer() {
    program_ = buildProgram("debug lines", kLineVertex, kLineFragment);
    transform_ = glGetUniformLocation(program_, "uViewProjection");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindVertexArray(vertexArray_);
    // Must be bound before the attribute pointers are set, since each of them records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

// Needs the GL context to be current still, as the constructor does.
DebugLineDrawer::~DebugLineDrawer() {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
}

void DebugLineDrawer::draw(const std::vector<DebugLine>& lines, const Mat4& viewProjection, DrawCounter& counter) {
    if (lines.empty()) return;
    // Clearing keeps the vector's memory for the next frame.
    staged_.clear();
    for (const DebugLine& l : lines) {
        staged_.push_back({l.from, l.color});
        staged_.push_back({l.to, l.color});
    }
    glUseProgram(program_);
    glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vertexArray_);
    // The vertex array doesn't restore this binding, and glBufferData writes to whatever is bound
    // here.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staged_.size() * sizeof(Vertex)), staged_.data(),
                 GL_STREAM_DRAW);
    // Without the depth test lines show through walls, and without depth writes they hide nothing
    // drawn later.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The count is in vertices, two for each line: 3 lines give 6.
    counter.arrays(GL_LINES, 0, static_cast<GLsizei>(staged_.size()));
    glBindVertexArray(0);
}

}  // namespace ta
