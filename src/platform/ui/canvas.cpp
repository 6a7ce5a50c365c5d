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
    // Every widget's rectangle asks, many times a frame: the blend is worked out again only
    // when what it depends on changed.
    Scaled& s = scaled_;
    if (screen == s.screen && referenceResolution == s.reference && matchWidthOrHeight == s.match) return s.factor;
    s = {screen, referenceResolution, matchWidthOrHeight, 1};
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return s.factor;
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for a
    // match of 0.5, as it should be.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    s.factor = std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
    return s.factor;
}

Vec4 Canvas::rect() const {
    Vec2 size = screenSizeFor(*this) / scaleFactor();
    return {0, 0, size.x, size.y};
}

}  // namespace ta
