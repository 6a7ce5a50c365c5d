#include "platform/render/window.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>

namespace ta {

namespace {

/// Starts SDL's video on `driver` (nullptr: SDL's own choice); the SDL error when it cannot.
std::optional<std::string> startVideo(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return std::nullopt;
    return std::string(SDL_GetError());
}

void initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    // EGL on X11 as well as on Wayland: its surface knows its real size (see drawableSize).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // A driver named by the user is taken as it is. Otherwise only a real screen will do: SDL's
    // own choice would quietly fall back to drivers that show nothing.
    if (std::getenv("SDL_VIDEODRIVER")) {
        if (auto error = startVideo(nullptr)) throw WindowError("cannot start the video driver: " + *error, false);
        return;
    }
    std::string why = "DISPLAY and WAYLAND_DISPLAY are not set";
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        auto error = startVideo(driver);
        if (!error) return;
        why = std::string(variable) + "=" + value + ": " + *error;
    }
    throw WindowError("no display to open a window on (" + why + ")", true);
}

SDL_Window* createWindow(const std::string& title, int width, int height) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own picture has one sample a pixel; the renderer smooths edges offscreen
    // when the quality asks for it, so that the setting can change while the window is open.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    initVideo();
    SDL_Window* window = createWindow(title, width, height);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (window && !context) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window)
        throw WindowError("cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                              " window with OpenGL ES 3.0: " + SDL_GetError(),
                          false);
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Vec2(w, h);
}

Vec2 Window::drawableSize() const {
    // The surface's own size: SDL's count can run ahead of the window, as when a switch to full
    // screen has no window manager to carry it out.
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &h) && w > 0 && h > 0)
        return Vec2(w, h);
    int sw = 0, sh = 0;
    SDL_GL_GetDrawableSize(window_, &sw, &sh);
    return Vec2(sw, sh);
}

Vec2 Window::pixelsPerUnit() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return Vec2(1);
    return Vec2(static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h));
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
    if (on != fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool Window::vsync() const {
    return SDL_GL_GetSwapInterval() != 0;
}

}  // namespace ta
