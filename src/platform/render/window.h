#pragma once
// The program's window: SDL2 with an OpenGL ES 3.0 context. Only the program's window code and
// the render tests include this; game code never sees a window.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/math.h"

struct SDL_Window;

namespace ta {

/// A window that cannot be opened; `noDisplay` when there is no screen to open it on at all.
class WindowError : public std::runtime_error {
public:
    WindowError(const std::string& what, bool noDisplay) : std::runtime_error(what), noDisplay(noDisplay) {}
    bool noDisplay;
};

class Window {
public:
    /// Opens a resizable window with an OpenGL ES 3.0 context made current; throws WindowError.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in the units of pointer events, as SDL counts it.
    Vec2 size() const;
    /// Size of the picture in pixels, as the drawing surface has it now (larger than `size()` on
    /// high-density screens): the `Screen`'s size.
    Vec2 drawableSize() const;
    /// Pixels per unit of pointer events along each axis (2 on a doubled high-density screen).
    Vec2 pixelsPerUnit() const;
    /// Shows the frame just drawn.
    void swap();
    /// Full screen at the desktop's resolution, or the window.
    bool fullscreen() const;
    void setFullscreen(bool on);
    /// Waits for the screen's refresh on each swap, or not (benchmarks).
    void setVsync(bool on);
    /// Whether swaps wait for the refresh, as the driver last accepted.
    bool vsync() const;
    SDL_Window* handle() const { return window_; }

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace ta
