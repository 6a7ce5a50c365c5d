#pragma once
// Glyphs of a TrueType font, rasterised on first use into one shared atlas as distance fields,
// so that one bitmap draws crisp text at every size. No GL here: the renderer uploads the atlas.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ta {

/// Where a glyph sits in the atlas and how it stands on the baseline. Lengths are in units of
/// the font size (1 = the height the size names); y grows upwards.
struct Glyph {
    Vec2 uvMin{0}, uvMax{0};
    /// Bottom-left corner of the glyph's picture from the pen position on the baseline.
    Vec2 offset{0};
    Vec2 size{0};
    float advance = 0;
};

class Font {
public:
    /// Reads a TrueType file; throws FieldError naming the file when it cannot.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The interface's font, DejaVu Sans from the system's fonts, loaded on first use; throws
    /// FieldError when the file is missing.
    static Font& standard();

    /// True when the font draws this code point itself (rather than its box for missing letters).
    bool hasGlyph(char32_t codepoint) const;
    /// The glyph of a code point, rasterised on first use (a missing letter gets the font's box).
    const Glyph& glyph(char32_t codepoint);
    /// Extra space between two letters, in units of the font size.
    float kerning(char32_t left, char32_t right) const;
    /// Height of the tallest letters above the baseline and distance between baselines.
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

    /// The atlas: one byte a pixel (0.5 = the outline), `atlasSize()` square, rows from the top.
    int atlasSize() const { return kAtlasSize; }
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    /// Grows whenever a glyph is added, so that the renderer knows to upload again.
    unsigned atlasVersion() const { return atlasVersion_; }

private:
    static constexpr int kAtlasSize = 1024;
    struct Info;

    Glyph bake(char32_t codepoint);

    std::vector<unsigned char> file_;
    std::unique_ptr<Info> info_;
    float ascent_ = 0, lineHeight_ = 1;
    std::map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    unsigned atlasVersion_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullReported_ = false;
};

/// Decodes UTF-8; a broken sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace ta
