/*
 * Turns a QuadList into GL draw calls. The constructor builds the program and records the vertex
 * layout and the index buffer in one vertex array. A draw then uploads the list's vertices,
 * extends the shared index pattern when the list is larger than before, and issues one indexed
 * call per run with that run's picture on unit 0 and the font on unit 1. Blending and depth state
 * are left to the caller.
 */
#include "platform/render/quad_drawer.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/shaders.h"
#include "platform/render/texture_cache.h"

namespace ta {

namespace {
// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

QuadDrawer::QuadDrawer(const ProgramCache& programs) {
    program_ = programs.build("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    transform_ = glGetUniformLocation(program_, "uTransform");
    // glUniform1i writes to the program in use, so this comes first; units 0 and 1 match the
    // textures that draw binds.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uPicture"), 0);
    glUniform1i(glGetUniformLocation(program_, "uFont"), 1);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers this binding, so draw reaches the index buffer by binding the
    // vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(QuadVertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(QuadVertex, mode)));
    glBindVertexArray(0);
}

QuadDrawer::~QuadDrawer() {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

void QuadDrawer::draw(const QuadList& quads, const Mat4& transform, GLuint font, TextureCache& textures,
                      DrawCounter& counter) {
    if (quads.runs().empty()) return;
    glUseProgram(program_);
    glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices().size() * sizeof(QuadVertex)),
                 quads.vertices().data(), GL_STREAM_DRAW);
    // The index pattern of quads never changes; it only grows with the largest list seen.
    const size_t quadCount = static_cast<size_t>(quads.quadCount());
    if (quadCount > indexCapacity_) {
        // 32-bit indices: a busy interface with long texts may pass the 16384 quads of 16 bits.
        std::vector<uint32_t> pattern;
        pattern.reserve(quadCount * 6);
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6, 4, 6,
        // 7.
        for (uint32_t q = 0; q < quadCount; ++q)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) pattern.push_back(q * 4 + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint32_t)),
                     pattern.data(), GL_STATIC_DRAW);
        indexCapacity_ = quadCount;
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font);
    for (const QuadRun& run : quads.runs()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.get(run.picture));
        // The offset is in bytes: a run that starts at quad 10 begins at 10 * 6 * 4 = 240.
        counter.elements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                         byteOffset(static_cast<size_t>(run.firstQuad) * 6 * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
}

}  // namespace ta
