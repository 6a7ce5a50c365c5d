/*
 * Loads a TrueType font and bakes its glyphs on demand into one shared atlas of distance fields.
 * glyph() bakes a letter on its first request and keeps the result; bake() fills the atlas in
 * shelves from left to right and raises atlasVersion_ whenever the pixels change. Metrics are
 * divided by kBakeSize, so they are in multiples of the text size. decodeUtf8() turns text into
 * the codepoints these lookups take.
 */
#include "platform/render/font.h"

#include <stb/stb_truetype.h>

#include <cstring>

#include "platform/core/asset_store.h"
#include "platform/core/log.h"

namespace ta {

namespace {
constexpr const char* kStandardFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised this many pixels tall; the padding leaves room for the distance field.
constexpr float kBakeSize = 48;
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
    float scale;  // font units to pixels at kBakeSize
};

Font::Font(const std::filesystem::path& file) : info_(std::make_unique<Info>()), atlas_(kAtlasSize * kAtlasSize, 0) {
    std::string bytes;
    try {
        bytes = readTextFile(file);
    } catch (const FieldError&) {
        throw FieldError("cannot read font " + file.string() + " (Debian ships it in fonts-dejavu-core)");
    }
    // stb_truetype keeps pointing into these bytes instead of copying them, so file_ must stay
    // unchanged as long as info_ is used.
    file_.assign(bytes.begin(), bytes.end());
    if (!stbtt_InitFont(&info_->font, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0)))
        throw FieldError("font " + file.string() + " is not a TrueType font");
    info_->scale = stbtt_ScaleForPixelHeight(&info_->font, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    ascent_ = ascent * info_->scale / kBakeSize;
    // The descent is negative below the baseline, so subtracting it adds to the height.
    lineHeight_ = (ascent - descent + gap) * info_->scale / kBakeSize;
}

Font::~Font() = default;

Font& Font::standard() {
    // Loaded on the first call; if that throws, the next call tries again.
    static Font font(kStandardFont);
    return font;
}

bool Font::hasGlyph(char32_t codepoint) const {
    // Index 0 is the font's glyph for missing characters.
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0;
}

const Glyph& Font::glyph(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    // Glyphs without a picture are stored as well, so a letter that found the atlas full isn't
    // tried again.
    if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, bake(codepoint)).first;
    return it->second;
}

float Font::kerning(char32_t left, char32_t right) const {
    return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) * info_->scale /
           kBakeSize;
}

Glyph Font::bake(char32_t codepoint) {
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &bearing);
    g.advance = advance * info_->scale / kBakeSize;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The field is 128 on the outline and changes by 128 / 5 = 25.6 per pixel, reaching 0 at 5
    // pixels outside, just where the padding ends.
    unsigned char* field = stbtt_GetCodepointSDF(&info_->font, info_->scale, static_cast<int>(codepoint), kPadding,
                                                 kOnEdge, static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
    if (!field) return g;  // a space: nothing to draw
    // No room left in this row: start a new shelf below the tallest glyph of the current one.
    if (shelfX_ + w > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) {
        if (!fullReported_) Log::warning("the font atlas is full; further letters are not drawn");
        fullReported_ = true;
        stbtt_FreeSDF(field, nullptr);
        // The advance is already set, so the letter still takes up its space in a line.
        return g;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&atlas_[static_cast<size_t>(shelfY_ + row) * kAtlasSize + shelfX_], field + row * w, w);
    stbtt_FreeSDF(field, nullptr);
    const float texel = 1.0f / kAtlasSize;
    // The atlas's rows run from the top, and so do the texture's v coordinates once uploaded.
    g.uvMin = Vec2(shelfX_ * texel, (shelfY_ + h) * texel);
    g.uvMax = Vec2((shelfX_ + w) * texel, shelfY_ * texel);
    // stb_truetype measures yoff downwards from the baseline to the top row, while this offset
    // points up to the lower edge: yoff -40 and h 45 give -5 / 48.
    g.offset = Vec2(xoff / kBakeSize, -(yoff + h) / kBakeSize);
    g.size = Vec2(w / kBakeSize, h / kBakeSize);
    // One spare texel to the right and below keeps neighbouring glyphs from bleeding into each
    // other when sampled.
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h + 1);
    ++atlasVersion_;
    return g;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that can't start a
        // character.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xe ? 2 : (byte >> 3) == 0x1e ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, before the loop below would read
        // past it.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, 5, 4 or 3 of them for 1, 2 or 3 further bytes. Bytes
        // c3 a9 give 3, then 3 * 64 + 0x29 = 0xe9.
        char32_t cp = extra == 0 ? byte : byte & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Skips only the lead byte, so a valid character right after it is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace ta
