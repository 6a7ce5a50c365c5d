/*
 * Queues input as it is fed and turns it into state that game code reads once a frame. The feeding
 * calls build an Event and pass it to feed(), which shows it to the listener and appends it to
 * pending_. The readable state changes only in beginFrame(), which takes events from the front
 * until a pointer edge has to wait. Keys, buttons and axes queued behind that edge wait with it,
 * so the order of the player's actions is kept.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ta {

namespace {

Input::Event pointerEvent(Input::Kind kind, Vec2 at, bool derived) {
    Input::Event e{};
    e.kind = kind;
    e.at = at;
    e.derived = derived;
    return e;
}

Input::Event deviceEvent(Input::Kind kind, const std::string& name, bool down, float value) {
    Input::Event e{};
    e.kind = kind;
    e.name = name;
    e.down = down;
    e.value = value;
    return e;
}

}  // namespace

void Input::pressPointer(Vec2 at, bool derived) {
    feed(pointerEvent(Kind::Down, at, derived));
}

void Input::movePointer(Vec2 at, bool derived) {
    feed(pointerEvent(Kind::Move, at, derived));
}

void Input::releasePointer(Vec2 at, bool derived) {
    feed(pointerEvent(Kind::Up, at, derived));
}

void Input::setKey(const std::string& name, bool down) {
    feed(deviceEvent(Kind::Key, name, down, 0));
}

void Input::setPadButton(const std::string& name, bool down) {
    feed(deviceEvent(Kind::PadButton, name, down, 0));
}

void Input::setPadAxis(const std::string& name, float value) {
    feed(deviceEvent(Kind::PadAxis, name, false, std::clamp(value, -1.0f, 1.0f)));
}

float Input::padAxis(const std::string& name) const {
    auto it = padAxes_.find(name);
    return it == padAxes_.end() ? 0.0f : it->second;
}

void Input::latchDevice(const Event& e) {
    auto press = [](std::set<std::string>& held, std::set<std::string>& wentDown, const Event& ev) {
        // insert() reports false for a name already held, so a repeated down gives no second
        // went-down. A down and an up in one frame leave the name in wentDown but not in held.
        if (ev.down && held.insert(ev.name).second) wentDown.insert(ev.name);
        if (!ev.down) held.erase(ev.name);
    };
    if (e.kind == Kind::Key) {
        press(keysHeld_, keysWentDown_, e);
        lastDevice_ = Device::Keyboard;
    } else if (e.kind == Kind::PadButton) {
        press(padHeld_, padWentDown_, e);
        lastDevice_ = Device::Pad;
    } else {
        padAxes_[e.name] = e.value;
        // A resting stick reports small values too; only a real push says the pad is in hand.
        if (std::abs(e.value) > 0.5f) lastDevice_ = Device::Pad;
    }
}

void Input::setTouchCount(int count) {
    Event e{};
    e.kind = Kind::Touches;
    e.touches = count < 0 ? 0 : count;
    feed(e);
}

void Input::feed(Event e) {
    if (listener_) listener_(e);
    pending_.push_back(e);
}

void Input::beginFrame() {
    wentDown_ = cameUp_ = false;
    keysWentDown_.clear();
    padWentDown_.clear();
    // Takes the debt and clears it together. While it is set this frame admits no pointer edge,
    // which leaves held_ true for one whole frame.
    const bool holdFrame = std::exchange(holdFrameOwed_, false);
    while (!pending_.empty()) {
        const Event& e = pending_.front();
        bool edge = e.kind == Kind::Down || e.kind == Kind::Up;
        // A second edge, and everything fed after it, waits for the next frame.
        if (edge && (holdFrame || wentDown_ || cameUp_)) {
            // With Down and Up fed together, frame 1 takes Down and stops here, frame 2 stops at
            // Up without a new debt because wentDown_ is false again, and frame 3 takes Up.
            if (wentDown_ && e.kind == Kind::Up) holdFrameOwed_ = true;
            break;
        }
        if (!e.derived && (e.kind == Kind::Down || e.kind == Kind::Up)) lastDevice_ = Device::Pointer;
        switch (e.kind) {
            case Kind::Down:
                wentDown_ = held_ = true;
                position_ = e.at;
                break;
            case Kind::Up:
                cameUp_ = true;
                held_ = false;
                position_ = e.at;
                break;
            case Kind::Move:
                position_ = e.at;
                break;
            case Kind::Touches:
                touches_ = e.touches;
                break;
            case Kind::Key:
            case Kind::PadButton:
            case Kind::PadAxis:
                latchDevice(e);
                break;
        }
        // Popped only now, because e refers to the element at the front.
        pending_.pop_front();
    }
}

}  // namespace ta
