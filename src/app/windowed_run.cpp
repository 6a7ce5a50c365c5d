#include "app/windowed_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/window_keys.h"
#include "app/window_settings.h"
#include "platform/audio/audio_mixer.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/debug_draw.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/renderer.h"
#include "platform/view/screen.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace ta {

namespace {

// A stall (the window being dragged, a debugger stop) must not turn into one giant step of game time.
constexpr float kLongestFrame = 0.25f;

/// Seconds since the last call, from the high-resolution counter.
class FrameClock {
public:
    float lap() {
        uint64_t now = SDL_GetPerformanceCounter();
        float seconds = static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
        last_ = now;
        return std::clamp(seconds, 0.0f, kLongestFrame);
    }

private:
    uint64_t last_ = SDL_GetPerformanceCounter();
};

/// Holds frames to at most a number a second: each frame may start no sooner than one period
/// after the last began.
class FramePacer {
public:
    void wait(int framesPerSecond) {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        uint64_t now = SDL_GetPerformanceCounter();
        if (framesPerSecond <= 0) {
            next_ = now;
            return;
        }
        const uint64_t period = frequency / static_cast<uint64_t>(framesPerSecond);
        if (now < next_) {
            SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / frequency));
            now = SDL_GetPerformanceCounter();
        }
        // A frame that ran late starts the count again rather than rushing the next ones.
        next_ = std::max(next_ + period, now);
    }

private:
    uint64_t next_ = 0;
};

}  // namespace

int runWindowed(Engine& engine, RunSession& session, const RunOptions& o) {
    auto* renderer = engine.service<Renderer>();
    auto* screen = engine.service<Screen>();
    if (!renderer || !screen) {
        std::fprintf(stderr, "this program was set up without a renderer; run it with --headless\n");
        return 1;
    }
    std::unique_ptr<Window> window;
    auto* mixer = engine.service<AudioMixer>();
    // The GPU side goes before the window that holds its context, however the run ends, and a
    // sound device still opening is waited for: closing the window stops parts of SDL it shares.
    struct Detach {
        Renderer& renderer;
        AudioMixer* mixer;
        ~Detach() {
            renderer.detach();
            if (mixer) mixer->waitForDevice();
        }
    } detach{*renderer, mixer};
    try {
        window = Window::open("Tank Arena", o.windowWidth, o.windowHeight);
        renderer->useProgramCache(ProgramCache(ProgramCache::defaultFolder(), versionText()));
        renderer->attach(*window);
    } catch (const WindowError& e) {
        std::fprintf(stderr, "%s%s\n", e.what(), e.noDisplay ? "; run with --headless to play without a window" : "");
        return 1;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "cannot draw in the window: %s\n", e.what());
        return 1;
    }
    // Read every frame, not from the window's events: a resize or a switch to full screen may
    // report a size the surface does not have, or come without an event at all.
    auto followWindow = [&] {
        Vec2 pixels = window->drawableSize();
        if (pixels != screen->size()) screen->resize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    };
    followWindow();
    auto* graphics = engine.service<GraphicsSettings>();
    WindowSettingsFollower settings(*window, graphics);
    settings.follow();
    followWindow();
    FramePacer pacer;
    std::optional<SdlInputFeed> feed;
    if (auto* input = engine.service<Input>()) feed.emplace(*input);

    FrameClock clock;
    long frame = 0;
    bool open = true;
    std::optional<long> frames = o.frames ? o.frames : session.frameBudget();
    while (open && !engine.quitRequested() && (!frames || frame < *frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) open = false;
            handleWindowKey(event, graphics, engine.service<DebugDraw>());
            // A replay or the bot has the pointer; a hand on the mouse must not change the game.
            if (feed && !session.drivesInput()) feed->handle(event, window->pixelsPerUnit(), screen->size());
        }
        if (!open) break;
        settings.follow();
        followWindow();
        session.beforeFrame(frame);
        // The first frame has no frame before it to time: it lasts nothing, so that two runs start
        // from the same state however long the window took to appear.
        const float real = clock.lap();
        engine.frame(session.frameDuration(frame, frame == 0 ? 0.0f : real));
        session.afterFrame(frame);
        window->swap();
        if (frame == 0 && mixer) mixer->openDeviceInBackground();
        pacer.wait(settings.frameRateLimit());
        ++frame;
    }
    int code = session.finish(frame - 1);
    if (!o.screenshot.empty()) {
        // The frame on screen has been swapped away; drawing the same state again gives it back.
        renderer->render();
        try {
            writePng(o.screenshot, renderer->readFrame());
        } catch (const FieldError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    return code;
}

}  // namespace ta
