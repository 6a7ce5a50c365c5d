#pragma once
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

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

    /// A key by its SDL name ("Escape", "Return", "Up", "W") is down this frame.
    bool keyHeld(const std::string& name) const { return keysHeld_.count(name) > 0; }
    /// The key went down this frame (it may have come up again within the frame).
    bool keyWentDown(const std::string& name) const { return keysWentDown_.count(name) > 0; }
    /// A gamepad button by SDL's name ("a", "b", "start", "dpup") is down on some pad this frame.
    bool padHeld(const std::string& name) const { return padHeld_.count(name) > 0; }
    bool padWentDown(const std::string& name) const { return padWentDown_.count(name) > 0; }
    /// A gamepad axis by SDL's name ("leftx", "righty", "righttrigger"), -1 to 1 (+y is down
    /// for the sticks); 0 when no pad has moved it.
    float padAxis(const std::string& name) const;

    /// What the player used last: the pointer (mouse or touch), the keyboard or a gamepad.
    enum class Device { Pointer, Keyboard, Pad };
    Device lastDevice() const { return lastDevice_; }

    /// Pointer events that a key or a pad made count as that device's, and are marked `derived`:
    /// a recording keeps what the player pressed, and a replay makes them again.
    // ---- feeding: window events or the input script, between frames ----
    void pressPointer(Vec2 at, bool derived = false);
    void movePointer(Vec2 at, bool derived = false);
    void releasePointer(Vec2 at, bool derived = false);
    void setTouchCount(int count);
    void setKey(const std::string& name, bool down);
    void setPadButton(const std::string& name, bool down);
    void setPadAxis(const std::string& name, float value);

    /// One thing fed: a press, a move, a release (each at a point), a new touch count, a key or
    /// pad button going down or up, or a pad axis moving.
    enum class Kind { Down, Move, Up, Touches, Key, PadButton, PadAxis };
    struct Event {
        Kind kind;
        Vec2 at{0};
        int touches = 0;
        std::string name;  // key, pad button or axis
        bool down = false;
        float value = 0;
        bool derived = false;
    };
    /// Called with everything fed from now on, as it is fed (the recorder of play sessions); an
    /// empty function stops it.
    void setFeedListener(std::function<void(const Event&)> listener) { listener_ = std::move(listener); }

    void beginFrame() override;

private:
    void feed(Event e);
    void latchDevice(const Event& e);

    bool wentDown_ = false, held_ = false, cameUp_ = false;
    Vec2 position_{0};
    int touches_ = 0;
    std::set<std::string> keysHeld_, keysWentDown_, padHeld_, padWentDown_;
    std::map<std::string, float> padAxes_;
    Device lastDevice_ = Device::Pointer;
    /// Fed since the last latch, in order; what a frame cannot show waits for the next one.
    std::deque<Event> pending_;
    /// The latest press was released before any frame showed it held.
    bool holdFrameOwed_ = false;
    std::function<void(const Event&)> listener_;
};

}  // namespace ta
