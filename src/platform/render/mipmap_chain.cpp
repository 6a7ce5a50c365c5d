/*
 * Shrinks the picture level by level, each from the one before, until both sides are 1; the base
 * is not among the results, so a 1x1 picture gives none.
 */
#include "platform/render/mipmap_chain.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <stdexcept>

namespace ta {

std::vector<MipLevel> mipmapChain(const uint8_t* rgba, int width, int height) {
    std::vector<MipLevel> levels;
    const uint8_t* above = rgba;
    int aboveWidth = width, aboveHeight = height;
    while (aboveWidth > 1 || aboveHeight > 1) {
        MipLevel level;
        // A side at 1 waits for the other: 8x2 gives 4x1, 2x1, 1x1.
        level.width = std::max(1, aboveWidth / 2);
        level.height = std::max(1, aboveHeight / 2);
        level.pixels.resize(static_cast<size_t>(level.width) * level.height * 4);
        if (!stbir_resize_uint8_generic(above, aboveWidth, aboveHeight, 0, level.pixels.data(), level.width,
                                        level.height, 0, 4, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_WRAP,
                                        STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr))
            throw std::bad_alloc();
        levels.push_back(std::move(level));
        // Points into the vector's heap block, which stays put when `levels` grows and moves its
        // elements.
        above = levels.back().pixels.data();
        aboveWidth = levels.back().width;
        aboveHeight = levels.back().height;
    }
    return levels;
}

}  // namespace ta
