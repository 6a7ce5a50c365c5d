#pragma once
// The primitive shapes on the GPU and the per-frame instance buffers that draw them in batches.
// The shadow pass draws coarser round shapes: their outline in a shadow map of a few texels per
// hand's breadth looks the same, and a software rasteriser spends its time per triangle.
#include <array>

#include "platform/render/gl.h"
#include "platform/render/mesh_batches.h"
#include "platform/render/primitive_mesh.h"

namespace ta {

class MeshDrawer {
public:
    /// Buffers for the instances of one pass each.
    enum Slot { Shadow = 0, Main = 1 };

    /// Uploads every primitive shape; needs a current GL context.
    MeshDrawer();
    ~MeshDrawer();
    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    /// Replaces the instances of a slot for this frame.
    void upload(Slot slot, const std::vector<MeshInstance>& instances);
    /// Draws one batch with the instances of a slot, in one draw call.
    void draw(Slot slot, const MeshBatch& batch, DrawCounter& counter);

private:
    struct Shape {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    static void makeShape(Shape& shape, const MeshData& data);

    /// Full detail for the picture, coarse for the shadow map (indexed by Slot).
    std::array<std::array<Shape, kMeshKindCount>, 2> shapes_;
    std::array<GLuint, 2> instanceBuffers_{};
};

}  // namespace ta
