#pragma once
#include <deque>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace ta {

/// The primary pointer (left mouse button or first touch) and the touch count, latched once per
/// frame at the frame's input step. The window or the input script feeds it; game code reads it.
/// Each frame shows at most one edge, so a quick click is never lost: a press and its release fed
/// between the same two frames show as went-down in the next frame, held in the one after, and
/// came-up in the third. The held frame is what a player means by a click: the pointer was down,
/// where it was let go.
class Input : public Service {
public:
    /// The primary pointer went down this frame.
    bool pointerWentDown() const { return wentDown_; }
    /// The primary pointer is down this frame (including the frame it went down).
    bool pointerHeld() const { return held_; }
    /// The primary pointer came up this frame.
    bool pointerCameUp() const { return cameUp_; }
    /// Pointer position in pixels from the bottom-left corner of the screen.
    Vec2 pointerPosition() const { return position_; }
    /// Fingers on the screen (the held right mouse button counts as a second one).
    int touchCount() const { return touches_; }

    // ---- feeding: window events or the input script, between frames ----
    void pressPointer(Vec2 at);
    void movePointer(Vec2 at);
    void releasePointer(Vec2 at);
    void setTouchCount(int count);

    void beginFrame() override;

private:
    enum class Kind { Down, Move, Up, Touches };
    struct Event {
        Kind kind;
        Vec2 at{0};
        int touches = 0;
    };

    bool wentDown_ = false, held_ = false, cameUp_ = false;
    Vec2 position_{0};
    int touches_ = 0;
    /// Fed since the last latch, in order; what a frame cannot show waits for the next one.
    std::deque<Event> pending_;
    /// The latest press was released before any frame showed it held.
    bool holdFrameOwed_ = false;
};

}  // namespace ta
