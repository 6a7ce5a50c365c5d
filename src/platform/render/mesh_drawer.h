#pragma once
// The primitive shapes on the GPU and the per-frame instance buffers that draw them in batches.
#include <array>

#include "platform/render/gl.h"
#include "platform/render/mesh_batches.h"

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
    std::array<Shape, kMeshKindCount> shapes_;
    std::array<GLuint, 2> instanceBuffers_{};
};

}  // namespace ta
