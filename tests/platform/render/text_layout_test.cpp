/*
 * Checks the path from UTF-8 text to placed letters: `decodeUtf8` gives code points, `Font` gives
 * each one's metrics and atlas picture, and `layoutText` turns a string into one quad per letter
 * plus an overall size. The layout tests compare measured sizes and quad edges with one another,
 * so they hold no widths of particular letters. The tests share `Font::standard()`, except the one
 * that builds a font from a path that does not exist.
 */
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/render/font.h"

namespace ta::test {
namespace {

TEST(Font, EveryLetterOfTheThreeLanguagesHasAGlyph) {
    Font& font = Font::standard();
    // English, Russian and Kazakh, the Kazakh letters beyond Russian included.
    for (char32_t letter : decodeUtf8("AZaz09ЁЯёяЖЩЪәғқңөұүһіӘҒҚҢӨҰҮҺІ")) {
        const Glyph& g = font.glyph(letter);
        EXPECT_GT(g.size.x, 0) << static_cast<unsigned>(letter);
        EXPECT_GT(g.advance, 0) << static_cast<unsigned>(letter);
        // Its picture in the atlas has ink on the outline.
        int x0 = static_cast<int>(g.uvMin.x * font.atlasSize()), x1 = static_cast<int>(g.uvMax.x * font.atlasSize());
        // The v coordinate runs against the atlas rows, so `uvMax.y` gives the smaller row. With
        // the two swapped the loop would run zero times and count no ink.
        int y0 = static_cast<int>(g.uvMax.y * font.atlasSize()), y1 = static_cast<int>(g.uvMin.y * font.atlasSize());
        int inked = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) inked += font.atlasPixels()[y * font.atlasSize() + x] > 128;
        EXPECT_GT(inked, 10) << static_cast<unsigned>(letter);
    }
}

TEST(Font, BrokenUtf8BecomesReplacementCharacters) {
    // D2 9B is one two-byte letter: 0x12 shifted left by 6, plus 0x1B, is 0x49B.
    EXPECT_EQ(decodeUtf8("a\xd2\x9b"), std::u32string(U"a\u049b"));
    EXPECT_EQ(decodeUtf8("a\xd2"), std::u32string(U"a\ufffd"));
    // The literal is split because `\xffb` would be read as one long hex escape.
    EXPECT_EQ(decodeUtf8("\xff"
                         "b"),
              std::u32string(U"\ufffdb"));
    // E2 opens a three-byte sequence, but 0x28 is a plain "(". The parenthesis must survive, so E2
    // and the stray A1 are replaced separately.
    EXPECT_EQ(decodeUtf8("\xe2\x28\xa1"), std::u32string(U"\ufffd(\ufffd"));
}

TEST(Font, AMissingFontFileIsAnErrorNamingIt) {
    try {
        Font font("/nowhere/NoSuchFont.ttf");
        FAIL() << "loaded";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("/nowhere/NoSuchFont.ttf"), std::string::npos) << e.what();
    }
}

TEST(TextLayout, AlignmentPlacesEachLineAgainstTheOrigin) {
    Font& font = Font::standard();
    struct Case {
        TextAlignment alignment;
        float left, right;  // of the line, as fractions of its width
    };
    for (Case c : {Case{TextAlignment::Left, 0, 1}, Case{TextAlignment::Center, -0.5f, 0.5f},
                   Case{TextAlignment::Right, -1, 0}}) {
        TextLayout layout = layoutText(font, "Жеңіс!", c.alignment);
        // Six letters, though the string takes 11 bytes: quads follow code points.
        ASSERT_EQ(layout.quads.size(), 6u);
        float width = layout.size.x;
        // Letter pictures reach a little past the pen for the distance field's margin.
        EXPECT_NEAR(layout.quads.front().min.x, c.left * width, 0.15f);
        EXPECT_NEAR(layout.quads.back().max.x, c.right * width, 0.15f);
    }
}

TEST(TextLayout, LinesBreakAtLineFeedsAndAtSpacesWhenTooWide) {
    Font& font = Font::standard();
    TextLayout one = layoutText(font, "Victory", TextAlignment::Center);
    TextLayout two = layoutText(font, "Level\ncomplete", TextAlignment::Center);
    EXPECT_NEAR(two.size.y, 2 * one.size.y, 1e-5);
    // The block stays centred on y = 0.
    float top = -1e9f, bottom = 1e9f;
    for (const GlyphQuad& q : two.quads) top = std::max(top, q.max.y), bottom = std::min(bottom, q.min.y);
    EXPECT_NEAR(top + bottom, 0, 0.25f);

    // Just enough room for "one two", so "three" has to move to a second line.
    const float room = layoutText(font, "one two", TextAlignment::Left).size.x + 0.1f;
    TextLayout wrapped = layoutText(font, "one two three", TextAlignment::Left, room);
    EXPECT_NEAR(wrapped.size.y, 2 * one.size.y, 1e-5);
    EXPECT_LE(wrapped.size.x, room);
    // With no space to break at, the word keeps to one line whatever the limit.
    TextLayout unbroken = layoutText(font, "unbreakablelongword", TextAlignment::Left, 1.0f);
    EXPECT_NEAR(unbroken.size.y, one.size.y, 1e-5);
}

}  // namespace
}  // namespace ta::test
