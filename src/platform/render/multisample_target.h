#pragma once
// An offscreen picture with several samples per pixel, drawn into instead of the window and then
// resolved into it: edges come out smooth, and the number of samples can change while the
// window stays open.
#include "platform/core/math.h"
#include "platform/render/gl.h"

namespace ta {

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget() { release(); }
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    /// Binds a target of `size` pixels with `samples` samples each (at most the driver's limit) as
    /// the framebuffer to draw into; with 0 samples it frees the target and binds the window's.
    void bind(Vec2 size, int samples);
    /// Copies the picture into the window's framebuffer and leaves that bound; nothing without a target.
    void resolveToWindow();
    int samples() const { return samples_; }

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool resolveChecked_ = false, unsupported_ = false;
};

}  // namespace ta
