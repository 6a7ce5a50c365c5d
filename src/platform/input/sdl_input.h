#pragma once
// Turns the window's SDL events into the Input service's pointer and touch count. The windowed
// loop owns one feed and hands it every event before it runs the frame:
//
//     SdlInputFeed feed(*engine.service<Input>());
//     while (SDL_PollEvent(&event)) feed.handle(event, window.pixelsPerUnit(), screen.size());
//     engine.frame(realSeconds);
//
// Only the program's window code includes this header; game code reads `Input`.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

union SDL_Event;

namespace ta {

class Input;

/// The left mouse button or the first finger is the primary pointer; a finger that lands while
/// the pointer is down never takes it over. Every finger counts as a touch, and so do the held
/// left and right mouse buttons, so that holding the right button while dragging with the left
/// tries out the two-finger cases.
class SdlInputFeed {
public:
    explicit SdlInputFeed(Input& input) : input_(input) {}

    /// Feeds one event. `pixelsPerUnit` is the screen's pixels per unit of SDL's mouse events;
    /// `screenSize` the screen's size in pixels, which the pointer positions are counted in.
    void handle(const SDL_Event& event, Vec2 pixelsPerUnit, Vec2 screenSize);

private:
    void releaseEverything();
    void updateTouchCount();

    Input& input_;
    bool leftDown_ = false, rightDown_ = false;
    std::vector<int64_t> fingers_;
    std::optional<int64_t> primaryFinger_;
    Vec2 lastPosition_{0};
};

}  // namespace ta
