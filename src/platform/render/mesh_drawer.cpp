/*
 * Owns the GL buffers of the primitive shapes and draws batches of them by instancing. The
 * constructor builds each shape twice, coarse for the shadow slot and full for the main one. For a
 * pass, upload fills the slot's instance buffer, then draw points the instance attributes at one
 * batch's range and issues the call. Upload has to come before the draws of its slot, and a GL
 * context must be current throughout, the destructor included.
 */
#include "platform/render/mesh_drawer.h"

#include <cstddef>

#include "platform/render/primitive_mesh.h"

namespace ta {

namespace {
// GL takes an offset into the bound buffer in the form of a pointer.
const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

MeshDrawer::MeshDrawer() {
    for (Slot slot : {Shadow, Main})
        for (int k = 0; k < kMeshKindCount; ++k)
            makeShape(shapes_[slot][k],
                      buildPrimitive(static_cast<MeshKind>(k), slot == Shadow ? MeshDetail::Coarse : MeshDetail::Full));
    // Unbinds the last shape, so that a later index buffer binding cannot alter its vertex array.
    glBindVertexArray(0);
    glGenBuffers(2, instanceBuffers_.data());
}

void MeshDrawer::makeShape(Shape& s, const MeshData& data) {
    glGenVertexArrays(1, &s.vertexArray);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so the array has to be bound already. draw relies on
    // that and binds no index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, uv)));
    // Attributes 3 to 9 advance once per instance: 3 to 6 hold the model matrix, 7 the colour, 8
    // the emission, 9 the tiling. Their pointers depend on the batch and are set in draw.
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    s.indexCount = static_cast<GLsizei>(data.indices.size());
}

MeshDrawer::~MeshDrawer() {
    for (auto& shapes : shapes_)
        for (Shape& s : shapes) {
            glDeleteVertexArrays(1, &s.vertexArray);
            glDeleteBuffers(1, &s.vertices);
            glDeleteBuffers(1, &s.indices);
        }
    glDeleteBuffers(2, instanceBuffers_.data());
}

// Replaces the slot's whole content. The batches drawn next must come from the same gathering as
// these instances, since their ranges index this buffer.
void MeshDrawer::upload(Slot slot, const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[slot]);
    // A fresh store each frame lets the driver keep drawing from last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

void MeshDrawer::draw(Slot slot, const MeshBatch& batch, DrawCounter& counter) {
    const Shape& s = shapes_[slot][static_cast<int>(batch.kind)];
    glBindVertexArray(s.vertexArray);
    // The attribute pointers below capture whichever buffer is bound at that moment, so this must
    // precede them.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[slot]);
    // GL ES 3.0 has no base instance, so the instance attributes start at the batch instead.
    const size_t base = static_cast<size_t>(batch.first) * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    // A matrix attribute takes four locations, one per column, at 0, 16, 32 and 48 bytes into the
    // instance. For a batch with first = 10, the base skips ten whole instances.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + offsetof(MeshInstance, model) + column * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(MeshInstance, emission)));
    glVertexAttribPointer(9, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(MeshInstance, tiling)));
    // The null pointer means offset 0 in the vertex array's index buffer. Indices are 16 bits
    // wide, so they cannot reach past vertex 65535 of a shape.
    counter.elementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr, batch.count);
}

}  // namespace ta
