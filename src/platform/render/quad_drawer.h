#pragma once
// Draws a QuadList: one upload, one draw call per run.
#include "platform/render/gl.h"
#include "platform/render/program_cache.h"
#include "platform/render/quad_list.h"

namespace ta {

class TextureCache;

class QuadDrawer {
public:
    /// Makes the program and buffers; needs a current GL context.
    explicit QuadDrawer(const ProgramCache& programs);
    ~QuadDrawer();
    QuadDrawer(const QuadDrawer&) = delete;
    QuadDrawer& operator=(const QuadDrawer&) = delete;

    /// Draws every run of `quads` with `transform` (to clip space) and the font atlas `font`.
    void draw(const QuadList& quads, const Mat4& transform, GLuint font, TextureCache& textures, DrawCounter& counter);

private:
    GLuint program_ = 0, vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    GLint transform_ = -1;
    size_t indexCapacity_ = 0;
};

}  // namespace ta
