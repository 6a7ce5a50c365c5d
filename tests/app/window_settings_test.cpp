// The window under a virtual display following the player's graphics settings: full screen and
// back, and swaps that wait for the screen's refresh or not, as the options panel and F11 set them.
#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/preference_store.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/window.h"
#include "support/fixture.h"
#include "support/virtual_display.h"

// The GL driver keeps allocations past the end of the program, in libraries unloaded by the time
// a leak check looks: this program opens a window, so it skips that check (as the windowed game does).
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace ta::test {
namespace {

TEST(WindowSettings, TheWindowFollowsFullScreenAndTheFrameRateLimit) {
    VirtualDisplay x;
    if (!x.display()) GTEST_SKIP() << x.whyNot();
    setenv("DISPLAY", x.display()->c_str(), 1);
    TempDir dir;
    PreferenceStore prefs(PreferenceStore::fileIn(dir.path()));
    GraphicsSettings settings(prefs);
    std::unique_ptr<Window> window = Window::open("window settings test", 320, 240);
    // Opposite of what the stored settings ask for, so that the first follow has to change both.
    window->setVsync(false);
    WindowSettingsFollower follower(*window, &settings);
    follower.follow();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_TRUE(window->vsync());

    struct Case {
        bool fullscreen;
        int frameRateLimit;
        bool vsync;
    };
    for (const Case& c : {
             Case{true, 30, false},
             Case{true, GraphicsSettings::kVsync, true},
             Case{false, 60, false},
             Case{false, GraphicsSettings::kNoLimit, false},
             Case{false, GraphicsSettings::kVsync, true},
         }) {
        SCOPED_TRACE(std::string(c.fullscreen ? "full screen" : "window") + ", limit " +
                     std::to_string(c.frameRateLimit));
        settings.setFullscreen(c.fullscreen);
        settings.setFrameRateLimit(c.frameRateLimit);
        follower.follow();
        window->swap();
        EXPECT_EQ(window->fullscreen(), c.fullscreen);
        EXPECT_EQ(window->vsync(), c.vsync);
        EXPECT_EQ(follower.frameRateLimit(), c.frameRateLimit);
    }
}

}  // namespace
}  // namespace ta::test
