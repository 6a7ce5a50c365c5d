// Graphics settings: what each quality draws, the default a GL renderer gets, and the choices
// kept in the preference file across a restart of the program.
#include "platform/render/graphics_settings.h"

#include <gtest/gtest.h>

#include "platform/core/preference_store.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

TEST(GraphicsSettings, TheDefaultQualityFollowsTheRenderer) {
    struct Case {
        const char* renderer;
        GraphicsQuality expected;
    };
    // Software renderers get Medium and graphics cards High. The Radeon name contains "LLVM" as
    // well, so a match on that word alone would wrongly count the card as software.
    for (const Case& c : {
             Case{"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Medium},
             Case{"softpipe", GraphicsQuality::Medium},
             Case{"Software Rasterizer", GraphicsQuality::Medium},
             Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQuality::High},
             Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", GraphicsQuality::High},
             Case{"", GraphicsQuality::High},
         })
        EXPECT_EQ(defaultQualityFor(c.renderer), c.expected) << c.renderer;
}

TEST(GraphicsSettings, EachQualityDrawsLessThanTheOneAbove) {
    // Shadow map sizes are compared only with each other, so they can be tuned freely as long as
    // High stays above Medium.
    const QualityLevels low = levelsOf(GraphicsQuality::Low), medium = levelsOf(GraphicsQuality::Medium),
                        high = levelsOf(GraphicsQuality::High);
    EXPECT_FALSE(low.shadows);
    EXPECT_EQ(low.msaaSamples, 0);
    // The software rasteriser's default: no smoothing of edges, one comparison per shadowed pixel.
    EXPECT_TRUE(medium.shadows);
    EXPECT_EQ(medium.msaaSamples, 0);
    EXPECT_EQ(medium.shadowTaps, 1);
    EXPECT_TRUE(high.shadows);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_GT(high.shadowSize, medium.shadowSize);
    EXPECT_EQ(high.shadowTaps, 4);
}

TEST(GraphicsSettings, QualityNamesReadBackAndOthersAreRefused) {
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
        EXPECT_EQ(parseQuality(qualityName(q)), q);
    // Names must match exactly: a capital letter or a trailing space is enough to be refused.
    for (const char* wrong : {"", "High", "ultra", "low "}) EXPECT_FALSE(parseQuality(wrong).has_value()) << wrong;
}

TEST(GraphicsSettings, ChoicesSurviveARestartAndARunsOverrideIsNotStored) {
    // Declared first so that it is destroyed last, after the stores that use a file in it.
    TempDir dir;
    const auto file = PreferenceStore::fileIn(dir.path());
    {
        // The end of this block destroys the settings and the store, which stands for closing the
        // program; the pair made after it reads the same file afresh.
        PreferenceStore prefs(file);
        GraphicsSettings settings(prefs);
        // The default quality depends on the renderer, so the name is set before the quality is
        // read.
        settings.setRendererName("llvmpipe (LLVM 15.0.6, 256 bits)");
        EXPECT_EQ(settings.quality(), GraphicsQuality::Medium);
        EXPECT_FALSE(settings.fullscreen());
        EXPECT_EQ(settings.frameRateLimit(), GraphicsSettings::kVsync);
        // Only growth is checked, not by how much, so one change may raise the version by more
        // than one.
        const int before = settings.version();
        settings.setQuality(GraphicsQuality::Low);
        settings.setFullscreen(true);
        settings.setFrameRateLimit(30);
        EXPECT_GT(settings.version(), before);
        // Comes after Low was chosen. The override wins for this run, yet the reloaded settings
        // must read Low, which shows that High never reached the file.
        settings.overrideQuality(GraphicsQuality::High);
        EXPECT_EQ(settings.quality(), GraphicsQuality::High);
    }
    PreferenceStore prefs(file);
    GraphicsSettings settings(prefs);
    settings.setRendererName("llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(settings.quality(), GraphicsQuality::Low);
    EXPECT_TRUE(settings.fullscreen());
    EXPECT_EQ(settings.frameRateLimit(), 30);
    // The player's choice in the options panel ends a run's override.
    settings.overrideQuality(GraphicsQuality::High);
    settings.setQuality(GraphicsQuality::Medium);
    EXPECT_EQ(settings.quality(), GraphicsQuality::Medium);
}

TEST(GraphicsSettings, StoredValuesOutsideTheChoicesReadAsTheDefaults) {
    PreferenceStore prefs;
    // Neither 7 nor the limit of 45 below is a valid choice. Such values can stand in a preference
    // file, and reading them must fall back rather than fail.
    prefs.setInt("graphicsQuality", 7);
    prefs.setInt("frameRateLimit", 45);
    GraphicsSettings settings(prefs);
    settings.setRendererName("softpipe");
    // The fallback is the renderer's default, Medium for softpipe, just as if nothing had been
    // stored.
    EXPECT_EQ(settings.quality(), GraphicsQuality::Medium);
    EXPECT_EQ(settings.frameRateLimit(), GraphicsSettings::kVsync);
}

TEST(GraphicsSettings, TheFrameRateLimitStepsRoundItsChoices) {
    PreferenceStore prefs;
    GraphicsSettings settings(prefs);
    std::vector<int> seen;
    // Five reads with a step after each: the four choices come up in order, and the fifth read
    // shows the wrap from no limit back to vsync.
    for (int i = 0; i < 5; ++i) {
        seen.push_back(settings.frameRateLimit());
        settings.setFrameRateLimit(settings.nextFrameRateLimit());
    }
    EXPECT_EQ(seen, (std::vector<int>{GraphicsSettings::kVsync, 30, 60, GraphicsSettings::kNoLimit,
                                      GraphicsSettings::kVsync}));
}

}  // namespace
}  // namespace ta::test
