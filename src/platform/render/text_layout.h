#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/view/text_alignment.h"

namespace ta {

class Font;

/// One letter's rectangle and its corners in the font atlas.
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

/// Lines of text laid out at a font size of 1, the block centred vertically on y = 0 and each
/// line placed against x = 0 as its alignment says (starting there, centred there, ending there).
struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0};
};

/// Lays out UTF-8 text; lines break at "\n" and, when `maxWidth` is given, at the last space
/// before a line grows wider than it.
TextLayout layoutText(Font& font, const std::string& text, TextAlignment alignment, float maxWidth = 0);

}  // namespace ta
