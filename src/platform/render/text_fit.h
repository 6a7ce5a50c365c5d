#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/render/text_layout.h"

namespace ta {

class Font;

/// A text's size and lines as drawn in a box.
struct FittedText {
    float size = 0;
    TextLayout layout;
    /// False when even the smallest size allowed runs past the box.
    bool fits = false;
};

/// Fits text into a box (pixels), at the largest size not above `size` that fits: on one line
/// (breaking only at its own line feeds) down to 70 % of `size`, or down to half of it in a box too
/// low for two lines; else wrapped at the box's width, down to half of it. When nothing fits, the
/// smallest try is returned with `fits` false.
FittedText fitText(Font& font, const std::string& text, TextAlignment alignment, float size, Vec2 box);

}  // namespace ta
