#include "platform/render/text_fit.h"

#include "platform/render/font.h"

namespace ta {

namespace {
constexpr float kSmallestShare = 0.5f;
// A label that fits on one line at this share of its size or more stays on one line.
constexpr float kOneLineShare = 0.7f;
constexpr float kShrinkStep = 0.95f;

/// Tries sizes from `size` down to `smallest`; true and `fitted` set at the first that fits.
bool tryDown(Font& font, const std::string& text, TextAlignment alignment, float size, float smallest, Vec2 box,
             bool wrap, FittedText& fitted) {
    for (float s = size; s >= smallest; s *= kShrinkStep) {
        fitted.size = s;
        fitted.layout = layoutText(font, text, alignment, wrap ? box.x / s : 0);
        const Vec2 drawn = fitted.layout.size * s;
        fitted.fits = drawn.x <= box.x + 0.5f && drawn.y <= box.y + 0.5f;
        if (fitted.fits) return true;
    }
    return false;
}
}  // namespace

FittedText fitText(Font& font, const std::string& text, TextAlignment alignment, float size, Vec2 box) {
    FittedText fitted;
    if (size <= 0) return fitted;
    // One line reads best on a button; a box with room for two lines takes a wrapped text before
    // a much smaller one.
    const bool roomForTwo = box.y >= 2 * font.lineHeight() * size;
    const float smallest = size * kSmallestShare;
    if (tryDown(font, text, alignment, size, roomForTwo ? size * kOneLineShare : smallest, box, false, fitted))
        return fitted;
    if (roomForTwo) tryDown(font, text, alignment, size, smallest, box, true, fitted);
    return fitted;
}

}  // namespace ta
