/*
 * Turns UTF-8 text into glyph rectangles at a font size of 1, for the caller to scale. The text is
 * split into lines first, because the number of lines sets the block's height and so the first
 * baseline. Each line is then measured before its glyphs are placed, since its width decides where
 * the pen starts.
 */
#include "platform/render/text_layout.h"

#include "platform/render/font.h"

namespace ta {

namespace {

/// Splits the code points into lines: at line feeds, and at spaces where a line would get too wide.
std::vector<std::u32string> breakLines(Font& font, const std::u32string& text, float maxWidth) {
    std::vector<std::u32string> lines(1);
    float width = 0;
    size_t lastSpace = std::u32string::npos;
    for (char32_t cp : text) {
        if (cp == U'\n') {
            lines.emplace_back();
            width = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        std::u32string& line = lines.back();
        if (cp == U' ') lastSpace = line.size();
        line.push_back(cp);
        width += font.glyph(cp).advance;
        // The space at the break is dropped. With a limit of 5 and advances of 1, "ab cdef" breaks
        // at the e: the line becomes "ab", and "cde" starts the next at width 3. A word with no
        // space before it on its line stays whole, however wide.
        if (maxWidth > 0 && width > maxWidth && lastSpace != std::u32string::npos) {
            std::u32string rest = line.substr(lastSpace + 1);
            line.resize(lastSpace);
            lines.push_back(rest);
            width = 0;
            for (char32_t c : rest) width += font.glyph(c).advance;
            lastSpace = std::u32string::npos;
        }
    }
    return lines;
}

// Must add up advances and kerning just as the pen in layoutText does, or centred and
// right-aligned lines miss x = 0.
float lineWidth(Font& font, const std::u32string& line) {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        width += font.glyph(line[i]).advance;
        if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1]);
    }
    return width;
}

}  // namespace

TextLayout layoutText(Font& font, const std::string& text, TextAlignment alignment, float maxWidth) {
    TextLayout layout;
    auto lines = breakLines(font, decodeUtf8(text), maxWidth);
    const float height = font.lineHeight() * static_cast<float>(lines.size());
    layout.size.y = height;
    // Two lines of height 1.2 with an ascent of 0.9 have baselines at 0.3 and -0.9.
    float baseline = height / 2 - font.ascent();
    for (const auto& line : lines) {
        float width = lineWidth(font, line);
        layout.size.x = std::max(layout.size.x, width);
        float pen = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? -width / 2 : -width;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.glyph(line[i]);
            if (g.size.x > 0) {
                Vec2 min(pen + g.offset.x, baseline + g.offset.y);
                layout.quads.push_back({min, min + g.size, g.uvMin, g.uvMax});
            }
            pen += g.advance;
            if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1]);
        }
        baseline -= font.lineHeight();
    }
    return layout;
}

}  // namespace ta
