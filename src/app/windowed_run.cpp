#include "app/windowed_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/debug_draw.h"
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

}  // namespace

int runWindowed(Engine& engine, RunSession& session, const RunOptions& o) {
    auto* renderer = engine.service<Renderer>();
    auto* screen = engine.service<Screen>();
    if (!renderer || !screen) {
        std::fprintf(stderr, "this program was set up without a renderer; run it with --headless\n");
        return 1;
    }
    std::unique_ptr<Window> window;
    // The GPU side goes before the window that holds its context, however the run ends.
    struct Detach {
        Renderer& renderer;
        ~Detach() { renderer.detach(); }
    } detach{*renderer};
    try {
        window = Window::open("Tank Arena", o.windowWidth, o.windowHeight);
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
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                window->toggleFullscreen();
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat)
                if (auto* draw = engine.service<DebugDraw>()) draw->setEnabled(!draw->enabled());
            // A replay or the bot has the pointer; a hand on the mouse must not change the game.
            if (feed && !session.drivesInput()) feed->handle(event, window->pixelsPerUnit(), screen->size());
        }
        if (!open) break;
        followWindow();
        session.beforeFrame(frame);
        engine.frame(session.frameDuration(frame, clock.lap()));
        session.afterFrame(frame);
        window->swap();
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
