/*
 * Keeps one GL texture for each Texture pointer and uploads it again when its version differs from
 * the one stored. A lookup with a matching version binds nothing, while an upload leaves its
 * texture bound, so callers must bind the returned name themselves. The cache owns the white,
 * atlas and picture textures; its destructor deletes them and needs the GL context still current.
 */
#include "platform/render/texture_cache.h"

#include <vector>

#include "platform/render/font.h"
#include "platform/render/mipmap_chain.h"
#include "platform/view/texture.h"

namespace ta {

namespace {
GLuint makeTexture(GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}
}  // namespace

TextureCache::TextureCache() {
    white_ = makeTexture(GL_NEAREST);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    for (auto& [texture, uploaded] : uploaded_) glDeleteTextures(1, &uploaded.id);
}

GLuint TextureCache::get(const Texture* texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    // Fewer than four bytes a pixel would make the row copy below read past the end, so such a
    // texture shows as white. The cast widens the product before it can overflow an int.
    if (texture->pixels.size() < static_cast<size_t>(texture->width) * texture->height * 4) return white_;
    auto it = uploaded_.find(texture);
    if (it != uploaded_.end() && it->second.version == texture->version) return it->second.id;
    GLuint id = 0;
    // A changed picture keeps its GL name, filters and wrap modes; only its storage is replaced,
    // even when its size differs.
    if (it != uploaded_.end()) {
        id = it->second.id;
        glBindTexture(GL_TEXTURE_2D, id);
    } else {
        id = makeTexture(GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // Image rows run from the top; GL's first row is v = 0, the bottom of a face.
    const size_t row = static_cast<size_t>(texture->width) * 4;
    // In a picture of three rows, row 0 lands in row 2 and row 1 stays in place.
    std::vector<uint8_t> flipped(texture->pixels.size());
    for (int y = 0; y < texture->height; ++y)
        std::copy_n(&texture->pixels[y * row], row, &flipped[(texture->height - 1 - y) * row]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // Made here rather than with glGenerateMipmap, which a software rasteriser carries out by
    // drawing, with a pipeline it compiles for the purpose at the first frame.
    int level = 1;
    // Level 0 was uploaded above, so the smaller ones count from 1; the mipmapped filter needs the
    // chain complete.
    for (const MipLevel& smaller : mipmapChain(flipped.data(), texture->width, texture->height))
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     smaller.pixels.data());
    uploaded_[texture] = {id, texture->version};
    return id;
}

GLuint TextureCache::fontAtlas(const Font& font) {
    if (!atlas_) {
        atlas_ = makeTexture(GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (atlasVersion_ != font.atlasVersion()) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // The atlas has one byte a texel, and GL's default alignment of 4 would expect padding
        // after rows whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasSize(), font.atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.atlasPixels().data());
        atlasVersion_ = font.atlasVersion();
    }
    return atlas_;
}

}  // namespace ta
