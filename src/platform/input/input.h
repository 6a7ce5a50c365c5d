#pragma once
#include <functional>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace ta {

/// The primary pointer (left mouse button or first touch) and the touch count, latched once per
/// frame at the frame's input step. The window or the input script feeds it; game code reads it.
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

    /// What was fed, as the recorder of play sessions sees it.
    struct Fed {
        enum class Kind { Press, Move, Release, Touches } kind;
        Vec2 at{0};       // the pointer's position
        int touches = 0;  // the new touch count
    };
    /// Called with everything fed from now on, before it takes effect; an empty function stops it.
    void setFeedListener(std::function<void(const Fed&)> listener) { listener_ = std::move(listener); }

    void beginFrame() override;

private:
    bool wentDown_ = false, held_ = false, cameUp_ = false;
    bool pendingDown_ = false, pendingUp_ = false, down_ = false;
    Vec2 position_{0}, pendingPosition_{0};
    int touches_ = 0, pendingTouches_ = 0;
    std::function<void(const Fed&)> listener_;
};

}  // namespace ta
