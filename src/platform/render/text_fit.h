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

/// Fits text into a box (pixels): at `size` when it fits, else at the largest smaller size that
/// fits, down to half of it. A box too low for two lines keeps its text on one line and shrinks
/// it; a taller one wraps its text at the box's width first and shrinks only if the lines still
/// run past the box.
FittedText fitText(Font& font, const std::string& text, TextAlignment alignment, float size, Vec2 box);

}  // namespace ta
