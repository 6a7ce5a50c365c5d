#pragma once
// GPU copies of the textures the scene draws with, made on first use, plus the font atlas.
#include <map>

#include "platform/render/gl.h"

namespace ta {

class Font;
class Texture;

class TextureCache {
public:
    /// Makes the 1x1 white texture that stands in for "no texture"; needs a current GL context.
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GPU texture of `texture` (white for nullptr), uploaded on first use and again
    /// whenever its version changes; repeating, mipmapped.
    GLuint get(const Texture* texture);
    /// The font's atlas, uploaded again whenever letters were added to it.
    GLuint fontAtlas(const Font& font);

private:
    GLuint white_ = 0;
    GLuint atlas_ = 0;
    unsigned atlasVersion_ = ~0u;
    struct Uploaded {
        GLuint id = 0;
        unsigned version = 0;
    };
    std::map<const Texture*, Uploaded> uploaded_;
};

}  // namespace ta
