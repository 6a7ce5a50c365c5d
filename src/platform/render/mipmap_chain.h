#pragma once
// The smaller copies of a picture that a mipmapped texture samples from far away, made on the
// CPU: the software rasteriser would otherwise build a drawing pipeline of its own for each
// texture's mipmaps, compiled at the first frame.
#include <cstdint>
#include <vector>

namespace ta {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, 8 bits a channel, rows in the order of the base picture
};

/// Every level below the base picture of `width` x `height` RGBA pixels, each half the one above
/// (rounded down, at least 1), down to 1x1. Each pixel is the box average of the pixels it covers
/// in the level above; the four channels are averaged alike (alpha does not weight the colour).
std::vector<MipLevel> mipmapChain(const uint8_t* rgba, int width, int height);

}  // namespace ta
