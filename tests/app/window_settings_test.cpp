// The window under a virtual display following the player's graphics settings: full screen and
// back, and swaps that wait for the screen's refresh or not, as the options panel and F11 set them.
#include "app/window_settings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window_keys.h"
#include "platform/core/preference_store.h"
#include "platform/render/debug_draw.h"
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

/// A small window on a virtual display, and graphics settings stored in a folder of their own.
class WindowSettings : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.display()) GTEST_SKIP() << x.whyNot();
        setenv("DISPLAY", x.display()->c_str(), 1);
        window = Window::open("window settings test", 320, 240);
    }
    VirtualDisplay x;
    TempDir dir;
    PreferenceStore prefs{PreferenceStore::fileIn(dir.path())};
    GraphicsSettings settings{prefs};
    std::unique_ptr<Window> window;
};

TEST_F(WindowSettings, TheWindowFollowsFullScreenAndTheFrameRateLimit) {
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

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

TEST_F(WindowSettings, F11SwitchesFullScreenAndF3TheDebugViewOnAFirstPressOnly) {
    settings.setFullscreen(false);
    DebugDraw debugDraw;
    WindowSettingsFollower follower(*window, &settings);
    follower.follow();

    struct Case {
        const char* what;
        SDL_Event event;
        bool acts, fullscreen, debugView;
    };
    for (const Case& c : {
             Case{"F11 pressed", key(SDL_KEYDOWN, SDLK_F11), true, true, false},
             Case{"F11 held", key(SDL_KEYDOWN, SDLK_F11, true), false, true, false},
             Case{"F11 let go", key(SDL_KEYUP, SDLK_F11), false, true, false},
             Case{"F3 pressed", key(SDL_KEYDOWN, SDLK_F3), true, true, true},
             Case{"another key", key(SDL_KEYDOWN, SDLK_F10), false, true, true},
             Case{"F11 pressed again", key(SDL_KEYDOWN, SDLK_F11), true, false, true},
             Case{"F3 pressed again", key(SDL_KEYDOWN, SDLK_F3), true, false, false},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(handleWindowKey(c.event, &settings, &debugDraw), c.acts);
        follower.follow();
        window->swap();
        EXPECT_EQ(settings.fullscreen(), c.fullscreen);
        EXPECT_EQ(window->fullscreen(), c.fullscreen);
        EXPECT_EQ(debugDraw.enabled(), c.debugView);
    }
    // The switch is the stored setting, as the options panel's is: the next start reads it.
    handleWindowKey(key(SDL_KEYDOWN, SDLK_F11), &settings, &debugDraw);
    PreferenceStore nextStart(PreferenceStore::fileIn(dir.path()));
    EXPECT_TRUE(GraphicsSettings(nextStart).fullscreen());
    // A run without the settings or the debug view lets their keys be.
    EXPECT_FALSE(handleWindowKey(key(SDL_KEYDOWN, SDLK_F11), nullptr, nullptr));
    EXPECT_FALSE(handleWindowKey(key(SDL_KEYDOWN, SDLK_F3), nullptr, nullptr));
}

}  // namespace
}  // namespace ta::test
