#pragma once
#include "platform/core/math.h"
#include "platform/core/service.h"

namespace ta {

/// The size of the screen in pixels: the window's, or the virtual screen of a headless run.
class Screen : public Service {
public:
    Screen(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return Vec2(width_, height_); }
    /// The window changed size.
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    int width_, height_;
};

}  // namespace ta
