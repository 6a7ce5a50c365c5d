#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/view/screen.h"

namespace ta {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

Vec2 screenSizeFor(const Canvas& canvas) {
    if (auto* screen = canvas.engine().service<Screen>()) return screen->size();
    return canvas.referenceResolution;
}

float Canvas::scaleFactor() const {
    Vec2 screen = screenSizeFor(*this);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for a
    // match of 0.5, as it should be.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Vec4 Canvas::rect() const {
    Vec2 size = screenSizeFor(*this) / scaleFactor();
    return {0, 0, size.x, size.y};
}

}  // namespace ta
