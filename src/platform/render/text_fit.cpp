#include "platform/render/text_fit.h"

#include "platform/render/font.h"

namespace ta {

namespace {
constexpr float kSmallestShare = 0.5f;
constexpr float kShrinkStep = 0.95f;
}  // namespace

FittedText fitText(Font& font, const std::string& text, TextAlignment alignment, float size, Vec2 box) {
    FittedText fitted;
    if (size <= 0) return fitted;
    const bool oneLine = box.y < 2 * font.lineHeight() * size;
    for (float s = size;; s *= kShrinkStep) {
        const bool last = s * kShrinkStep < size * kSmallestShare;
        fitted.size = s;
        fitted.layout = layoutText(font, text, alignment, oneLine ? 0 : box.x / s);
        const Vec2 drawn = fitted.layout.size * s;
        fitted.fits = drawn.x <= box.x + 0.5f && drawn.y <= box.y + 0.5f;
        if (fitted.fits || last) return fitted;
    }
}

}  // namespace ta
