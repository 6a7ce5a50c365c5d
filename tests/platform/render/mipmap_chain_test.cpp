// The smaller copies of a texture, made on the CPU: their sizes, and what each pixel averages.
#include "platform/render/mipmap_chain.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace ta::test {
namespace {

using Pixel = std::array<int, 4>;

Pixel pixelAt(const MipLevel& level, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * level.width + x) * 4;
    return {level.pixels[i], level.pixels[i + 1], level.pixels[i + 2], level.pixels[i + 3]};
}

std::vector<uint8_t> picture(int width, int height, Pixel fill) {
    std::vector<uint8_t> out;
    for (int i = 0; i < width * height; ++i) out.insert(out.end(), fill.begin(), fill.end());
    return out;
}

void expectNear(const Pixel& got, const Pixel& want, int tolerance) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << "channel " << c;
}

TEST(MipmapChain, EachLevelHalvesTheOneAboveDownToOnePixel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    for (const Case& c : {
             Case{4, 4, {{2, 2}, {1, 1}}},
             Case{5, 3, {{2, 1}, {1, 1}}},
             Case{1, 4, {{1, 2}, {1, 1}}},
             Case{128, 32, {{64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
             Case{1, 1, {}},
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<uint8_t> base = picture(c.width, c.height, {10, 20, 30, 40});
        const std::vector<MipLevel> chain = mipmapChain(base.data(), c.width, c.height);
        ASSERT_EQ(chain.size(), c.levels.size());
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(std::pair(chain[i].width, chain[i].height), c.levels[i]) << "level " << i + 1;
            ASSERT_EQ(chain[i].pixels.size(), static_cast<size_t>(chain[i].width) * chain[i].height * 4);
            // One colour stays that colour at every level, edges included.
            for (int y = 0; y < chain[i].height; ++y)
                for (int x = 0; x < chain[i].width; ++x) expectNear(pixelAt(chain[i], x, y), {10, 20, 30, 40}, 1);
        }
    }
}

TEST(MipmapChain, APixelAveragesTheFourItCoversWithoutWeightingByAlpha) {
    // Left: a transparent red, green, blue and white; right: grey all over.
    const std::vector<uint8_t> base = {
        255, 0, 0, 0,   0, 255, 0, 255,   90, 90, 90, 90,   90, 90, 90, 90,
        0, 0, 255, 255, 255, 255, 255, 255, 90, 90, 90, 90, 90, 90, 90, 90,
    };
    const std::vector<MipLevel> chain = mipmapChain(base.data(), 4, 2);
    ASSERT_EQ(chain.size(), 2u);
    // A mix weighted by alpha would lose the transparent red: (85, 170, 170, 191).
    expectNear(pixelAt(chain[0], 0, 0), {128, 128, 128, 191}, 1);
    // The grey half does not take on any of its neighbour.
    expectNear(pixelAt(chain[0], 1, 0), {90, 90, 90, 90}, 0);
    expectNear(pixelAt(chain[1], 0, 0), {109, 109, 109, 140}, 1);
}

}  // namespace
}  // namespace ta::test
