#pragma once
// Turns the window's SDL events into the Input service's pointer and touch count. The windowed
// loop owns one feed and hands it every event before it runs the frame:
//
//     SdlInputFeed feed(*engine.service<Input>());
//     while (SDL_PollEvent(&event)) feed.handle(event, window.pixelsPerUnit(), screen.size());
//     engine.frame(realSeconds);
//
// Only the program's window code includes this header; game code reads `Input`.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace ta {

class Input;

/// The left mouse button or the first finger is the primary pointer; a finger that lands while
/// the pointer is down never takes it over. Every finger counts as a touch, and so do the held
/// left and right mouse buttons, so that holding the right button while dragging with the left
/// tries out the two-finger cases.
///
/// Keys go by SDL's names. Game controllers are opened as they are plugged in (SDL's own controller
/// database, and SDL_GAMECONTROLLERCONFIG, map them), and every pad counts as the one pad of the
/// game: a button is down while any pad holds it, an axis reads as the pad that moved it last.
/// A pad pulled out lets go of what it held.
class SdlInputFeed {
public:
    /// Starts SDL's game controller subsystem, which reports the pads already plugged in.
    explicit SdlInputFeed(Input& input);
    ~SdlInputFeed();
    SdlInputFeed(const SdlInputFeed&) = delete;
    SdlInputFeed& operator=(const SdlInputFeed&) = delete;

    /// Feeds one event. `pixelsPerUnit` is the screen's pixels per unit of SDL's mouse events;
    /// `screenSize` the screen's size in pixels, which the pointer positions are counted in.
    void handle(const SDL_Event& event, Vec2 pixelsPerUnit, Vec2 screenSize);

    /// Pads open now.
    int padCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::set<int> buttons;
        std::array<float, 6> axes{};
    };
    void releaseEverything();
    void updateTouchCount();
    void handleKey(const SDL_Event& event);
    void handlePad(const SDL_Event& event);
    void padButton(int32_t pad, int button, bool down);
    void removePad(int32_t pad);

    Input& input_;
    bool leftDown_ = false, rightDown_ = false;
    std::vector<int64_t> fingers_;
    std::optional<int64_t> primaryFinger_;
    Vec2 lastPosition_{0};
    std::set<std::string> keysDown_;
    std::map<int32_t, Pad> pads_;  // by SDL's joystick instance id
    bool controllersStarted_ = false;
};

}  // namespace ta
