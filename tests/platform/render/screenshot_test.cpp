// The windowed program under a virtual X display: the window opens, draws the scene and writes
// the PNG of its last frame.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "support/fixture.h"
#include "support/virtual_display.h"

namespace ta::test {
namespace {

/// The environment of a windowed run on `display`, keeping its linked programs under `cache`. The
/// GL and sound drivers keep allocations past the end of the program, in libraries unloaded by the
/// time a leak check looks, so no suppression can name them: a sanitized game skips its leak check
/// in a window.
std::string windowedEnvironment(const std::string& display, const std::filesystem::path& cache) {
    return "DISPLAY=" + display + " XDG_CACHE_HOME=" + cache.string() + " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0";
}

struct GameRun {
    int exitCode;
    std::string output;
};

/// Runs the game with `environment` before it and `arguments` after it, both and stderr captured.
GameRun runGame(const std::string& environment, const std::string& arguments) {
    std::string command = environment + " " + TA_GAME_PROGRAM + " " + arguments + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    /// The pixel at x from the left and y from the bottom.
    std::array<int, 3> at(int x, int y) const {
        size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    int brightness(int x, int y) const {
        auto p = at(x, y);
        return p[0] + p[1] + p[2];
    }
};

std::optional<Picture> readPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return std::nullopt;
    picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

/// The render_check scene drawn at 320x240 into `out`/frame.png, programs cached in `out`/cache.
std::optional<Picture> drawRenderCheck(const VirtualDisplay& x, const TempDir& out, const std::string& more = "") {
    const auto png = out.path() / "frame.png";
    GameRun run = runGame(windowedEnvironment(*x.display(), out.path() / "cache"),
                          "--scene render_check --assets " + std::string(TA_TEST_DIR) +
                              "/assets --frames 3 --window 320x240 --screenshot " + png.string() + " " + more);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto picture = readPng(png);
    EXPECT_TRUE(picture.has_value()) << run.output;
    if (picture) {
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->height, 240);
    }
    return picture;
}

/// What every quality draws of render_check: the sky, the lit block, the interface; and the
/// block's shadow when the quality has shadows.
void expectRenderCheck(const Picture& p, bool shadows) {

    // The sky overhead: blue above everything else.
    auto sky = p.at(160, 236);
    EXPECT_GT(sky[2], sky[0] + 60);
    EXPECT_GT(sky[2], sky[1] + 30);
    // The red block in the middle, lit.
    auto block = p.at(160, 145);
    EXPECT_GT(block[0], 100);
    EXPECT_LT(block[1], 40);
    EXPECT_LT(block[2], 40);
    // The sun shines low from the left: the ground right of the block lies in its shadow, the
    // ground left of it does not.
    const int row = 130;
    int lit = p.brightness(100, row), shaded = p.brightness(215, row);
    if (shadows) {
        EXPECT_LT(shaded * 4, lit * 3) << "lit " << lit << ", shaded " << shaded;
    } else {
        EXPECT_GT(shaded * 10, lit * 9) << "lit " << lit << ", shaded " << shaded;
    }
    // The interface on top: a white panel in the bottom-left corner, and the same panel on a
    // button that is switched off, dimmed, in the bottom-right corner.
    EXPECT_EQ(p.at(30, 20), (std::array<int, 3>{255, 255, 255}));
    auto off = p.at(290, 20);
    EXPECT_LT(off[0], 200);
    EXPECT_GT(off[0], 60);
}

TEST(Screenshot, TheWindowDrawsTheSceneAtEachQualityAndWritesItsLastFrame) {
    VirtualDisplay x;
    if (!x.display()) GTEST_SKIP() << x.whyNot();
    for (auto [quality, shadows] : {std::pair{"low", false}, std::pair{"medium", true}, std::pair{"high", true}}) {
        SCOPED_TRACE(quality);
        TempDir out;
        auto picture = drawRenderCheck(x, out, std::string("--quality ") + quality);
        if (picture) expectRenderCheck(*picture, shadows);
    }
}

TEST(Screenshot, AFarTextureIsDrawnFromItsSmallerCopies) {
    VirtualDisplay x;
    if (!x.display()) GTEST_SKIP() << x.whyNot();
    TempDir out;
    // A ground of one-texel black and white squares seen from low down: far off, dozens of texels
    // fall on each pixel, which only the texture's smaller copies average to an even grey. The
    // full-size picture alone would draw specks of black and white; a texture whose copies are
    // missing draws black.
    const auto png = out.path() / "frame.png";
    GameRun run = runGame(windowedEnvironment(*x.display(), out.path() / "cache"),
                          "--scene texture_check --assets " + std::string(TA_TEST_DIR) +
                              "/assets --frames 2 --window 320x240 --quality low --screenshot " + png.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto picture = readPng(png);
    ASSERT_TRUE(picture.has_value()) << run.output;
    // The horizon lies 40 pixels above the middle: these rows see the ground from 6 to 23 units
    // away, each row at one distance, so at one shade of grey.
    for (int row = 100; row <= 150; row += 5) {
        int darkest = 765, brightest = 0;
        for (int column = 20; column < 300; ++column) {
            darkest = std::min(darkest, picture->brightness(column, row));
            brightest = std::max(brightest, picture->brightness(column, row));
        }
        EXPECT_GT(darkest, 150) << "black where the texture should be grey, row " << row;
        EXPECT_LT(brightest - darkest, 60) << "specks in row " << row << ": " << darkest << " to " << brightest;
    }
}

TEST(Screenshot, LinkedProgramsAreKeptAndABrokenOneIsBuiltAgain) {
    VirtualDisplay x;
    if (!x.display()) GTEST_SKIP() << x.whyNot();
    TempDir out;
    ASSERT_TRUE(drawRenderCheck(x, out).has_value());
    const auto programs = out.path() / "cache" / "tank-arena" / "programs";
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(programs)) kept.push_back(entry.path());
    // The mesh, shadow, sky and quad programs, unless the driver gives no binaries at all.
    if (kept.empty()) GTEST_SKIP() << "the GL driver offers no program binaries";
    ASSERT_EQ(kept.size(), 4u);
    for (const auto& file : kept) std::ofstream(file) << "not a program";
    auto picture = drawRenderCheck(x, out);
    ASSERT_TRUE(picture.has_value());
    expectRenderCheck(*picture, true);
    for (const auto& file : kept) EXPECT_GT(std::filesystem::file_size(file), 100u) << file;
    // A start on the cache as it is now draws the same.
    picture = drawRenderCheck(x, out);
    ASSERT_TRUE(picture.has_value());
    expectRenderCheck(*picture, true);
}

TEST(Screenshot, TheDebugViewDrawsOverTheSceneOnlyWhenAskedFor) {
    VirtualDisplay x;
    if (!x.display()) GTEST_SKIP() << x.whyNot();
    TempDir out;
    // The first level waits behind its start panel with time standing still: both frames show
    // the same moment, and differ only by what the view adds.
    auto shoot = [&](const std::string& name, const std::string& flags) {
        const auto png = out.path() / name;
        GameRun run = runGame(windowedEnvironment(*x.display(), out.path() / "cache"),
                              "--scene level1 --frames 3 --window 320x240 " + flags + " --screenshot " + png.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readPng(png);
    };
    auto plain = shoot("plain.png", ""), again = shoot("again.png", ""), debug = shoot("debug.png", "--debug-draw");
    ASSERT_TRUE(plain && again && debug);
    auto differing = [](const Picture& a, const Picture& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.rgb.size(); i += 3)
            n += std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                     std::abs(a.rgb[i + 2] - b.rgb[i + 2]) >
                 30;
        return n;
    };
    // A windowed run keeps to real time, so on a loaded machine two plain frames may differ in a
    // handful of pixels; the view must add far more than that.
    EXPECT_LT(differing(*plain, *again), 320u * 240u / 500) << "two plain frames of the same moment";
    EXPECT_GT(differing(*plain, *debug), 320u * 240u / 50) << "lines and labels over at least 2% of the frame";
}

TEST(Screenshot, WithoutADisplayTheGameSaysSoAndSuggestsHeadless) {
    GameRun run = runGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                          "--scene render_check --assets " + std::string(TA_TEST_DIR) + "/assets --frames 3");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(Screenshot, AScreenshotThatCannotBeWrittenIsAnErrorNamingTheFile) {
    VirtualDisplay x;
    if (!x.display()) GTEST_SKIP() << x.whyNot();
    TempDir cache;
    GameRun run = runGame(windowedEnvironment(*x.display(), cache.path()),
                          "--scene render_check --assets " + std::string(TA_TEST_DIR) +
                              "/assets --frames 1 --window 160x120 --screenshot /nonexistent/dir/frame.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("/nonexistent/dir/frame.png"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ta::test
