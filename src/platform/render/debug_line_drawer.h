#pragma once
// Draws the debug view's lines over the scene: one upload, one draw call, seen through walls.
#include <vector>

#include "platform/render/debug_draw.h"
#include "platform/render/gl.h"

namespace ta {

class DebugLineDrawer {
public:
    /// Makes the program and buffers; needs a current GL context.
    DebugLineDrawer();
    ~DebugLineDrawer();
    DebugLineDrawer(const DebugLineDrawer&) = delete;
    DebugLineDrawer& operator=(const DebugLineDrawer&) = delete;

    /// Draws `lines` with `viewProjection`, over everything drawn so far.
    void draw(const std::vector<DebugLine>& lines, const Mat4& viewProjection, DrawCounter& counter);

private:
    struct Vertex {
        Vec3 position;
        Vec4 color;
    };
    GLuint program_ = 0, vertexArray_ = 0, vertices_ = 0;
    GLint transform_ = -1;
    std::vector<Vertex> staged_;
};

}  // namespace ta
