/*
 * Turns one act of the bot, such as a tap, a drive or an aim, into a list of steps and plays them
 * into a ScriptInputTarget, one a frame. The static makers only fill steps_; nothing reaches the
 * game until step() is called, once per frame, until done(). next_ walks along the list, and at_
 * keeps the finger's last point so that later steps can leave it out. A press through the focus
 * stays on its one step for as many frames as the search takes.
 */
#include "app/autoplay_gesture.h"

#include <algorithm>
#include <cmath>

#include "app/device_controls.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {

/// A focus that has gone round every control of a panel twice has missed its button.
constexpr int kMostFocusSteps = 40;
// Holds are counted in frames at this rate, so at another frame duration the same gesture lasts a
// different time.
constexpr double kFramesPerSecond = 60;

/// The arrow keys nearest to a screen direction: one or two of them.
std::vector<std::string> arrowsFor(Vec2 d) {
    std::vector<std::string> keys;
    // Each arrow covers the directions within 67.5 degrees of it, and neighbours overlap to give
    // the diagonals. At 30 degrees above right, (0.87, 0.5) passes 0.38 on both axes and gives
    // Right and Up; at 20 degrees, y is 0.34 and Right stays alone.
    const float diagonal = std::sin(glm::radians(22.5f));
    if (d.x > diagonal) keys.push_back("Right");
    if (d.x < -diagonal) keys.push_back("Left");
    if (d.y > diagonal) keys.push_back("Up");
    if (d.y < -diagonal) keys.push_back("Down");
    return keys;
}

}  // namespace

Gesture Gesture::click(Vec2 at) {
    Gesture g;
    g.steps_ = {{PointerPhase::Down, at, {}, {}, {}, Hand::Pointer}, {PointerPhase::Up, {}, {}, {}, {}, Hand::Pointer}};
    return g;
}

Gesture Gesture::tap(Vec3 ground) {
    Gesture g;
    // The middle step has neither phase nor point, so step() sends nothing in that frame and the
    // finger rests.
    g.steps_ = {{PointerPhase::Down, {}, ground, {}, {}, Hand::Pointer},
                {std::nullopt, {}, {}, {}, {}, Hand::Pointer},
                {PointerPhase::Up, {}, {}, {}, {}, Hand::Pointer}};
    return g;
}

Gesture Gesture::drag(Vec3 from, Vec3 to) {
    Gesture g;
    g.steps_ = {{PointerPhase::Down, {}, from, {}, {}, Hand::Pointer},
                {PointerPhase::Move, {}, to, {}, {}, Hand::Pointer},
                {PointerPhase::Up, {}, {}, {}, {}, Hand::Pointer}};
    return g;
}

Gesture Gesture::press(Vec2 at, Hand hand) {
    if (hand == Hand::Pointer) return click(at);
    Gesture g;
    Step s;
    s.focusOn = at;
    s.hand = hand;
    g.steps_ = {s};
    return g;
}

Gesture Gesture::steer(Vec2 direction, int frames, Hand hand) {
    Gesture g;
    std::vector<Device> down, up;
    if (hand == Hand::Pad) {
        // Screen directions count up as positive, while a stick's y axis counts down as positive,
        // hence the minus sign.
        down = {{InputEvent::Kind::PadAxis, "leftx", false, direction.x}, {InputEvent::Kind::PadAxis, "lefty", false, -direction.y}};
        up = {{InputEvent::Kind::PadAxis, "leftx", false, 0}, {InputEvent::Kind::PadAxis, "lefty", false, 0}};
    } else {
        for (const std::string& key : arrowsFor(direction)) {
            down.push_back({InputEvent::Kind::Key, key, true, 0});
            up.push_back({InputEvent::Kind::Key, key, false, 0});
        }
    }
    // One step more than the frames held: the first presses, the last lets go, and the empty ones
    // between keep the keys or the stick as they are. At least one frame lies between press and
    // release.
    g.steps_.resize(static_cast<size_t>(std::max(1, frames)) + 1);
    g.steps_.front().device = down;
    g.steps_.back().device = up;
    return g;
}

Gesture Gesture::aim(Vec2 direction, float pull, Hand hand, Vec2 facing) {
    Gesture g;
    int frames = aimFrames(pull, hand);
    if (hand == Hand::Keyboard) {
        // The aim swings from where the tank faces towards the arrows: hold the arrows that lie
        // past the direction wanted for as long as the swing takes to get there.
        const float step = glm::radians(45.0f);
        float from = std::atan2(facing.y, facing.x);
        // The remainder brings the turn into -180 to 180 degrees, so the swing takes the shorter
        // way round.
        float turn = std::remainder(std::atan2(direction.y, direction.x) - from, 2 * glm::pi<float>());
        int turnFrames = static_cast<int>(
            std::lround(glm::degrees(std::abs(turn)) / kKeyAimDegreesPerSecond * kFramesPerSecond));
        if (turnFrames > 0) {
            float wanted = from + turn;
            // Arrows can only point at multiples of 45 degrees, so the next multiple in the sense
            // of the turn is held and let go early. From 90 to 60 degrees, 60/45 rounds down to 1,
            // which holds Right and Up (45 degrees) for 30 degrees of swing. The 1e-4 keeps a
            // direction already on a multiple from slipping to the next one through rounding.
            float past = turn > 0 ? std::ceil(wanted / step - 1e-4f) * step : std::floor(wanted / step + 1e-4f) * step;
            std::vector<std::string> arrows = arrowsFor(Vec2(std::cos(past), std::sin(past)));
            // The longer of charge and swing sets the length, so the arrows' release always has a
            // step and the shot waits for the swing to end.
            g.steps_.resize(static_cast<size_t>(std::max(frames, turnFrames)) + 1);
            for (const std::string& key : arrows) {
                g.steps_.front().device.push_back({InputEvent::Kind::Key, key, true, 0});
                g.steps_[static_cast<size_t>(turnFrames)].device.push_back({InputEvent::Kind::Key, key, false, 0});
            }
            frames = std::max(frames, turnFrames);
        } else {
            g.steps_.resize(static_cast<size_t>(frames) + 1);
        }
        g.steps_.front().device.push_back({InputEvent::Kind::Key, "Space", true, 0});
        g.steps_.back().device.push_back({InputEvent::Kind::Key, "Space", false, 0});
        return g;
    }
    Vec2 stick = direction * std::min(1.0f, pull / kLongestPull);
    g.steps_.resize(static_cast<size_t>(frames) + 1);
    g.steps_.front().device = {{InputEvent::Kind::PadAxis, "rightx", false, stick.x},
                               {InputEvent::Kind::PadAxis, "righty", false, -stick.y}};
    g.steps_.back().device = {{InputEvent::Kind::PadAxis, "rightx", false, 0}, {InputEvent::Kind::PadAxis, "righty", false, 0}};
    return g;
}

int Gesture::aimFrames(float pull, Hand hand) {
    if (hand == Hand::Pad) return 3;  // the press on the tank, the pull, a frame held
    // The fire key charges the pull while it is down; two frames more for the press and the pull.
    return 2 + static_cast<int>(std::ceil(pull / kLongestPull * kKeyChargeSeconds * kFramesPerSecond));
}

void Gesture::feed(const std::vector<Device>& device, ScriptInputTarget& hands) {
    for (const Device& d : device) {
        if (d.kind == InputEvent::Kind::Key)
            hands.key(d.name, d.down);
        else if (d.kind == InputEvent::Kind::PadButton)
            hands.padButton(d.name, d.down);
        else
            hands.padAxis(d.name, d.value);
    }
}

void Gesture::stepFocus(const Step& s, ScriptInputTarget& hands) {
    // Every key goes down in one frame and up in the next, as a finger presses it.
    if (!release_.empty()) {
        feed(release_, hands);
        release_.clear();
        return;
    }
    const bool pad = s.hand == Hand::Pad;
    std::optional<Vec4> focused = hands.focusedRect();
    // Without a focused control, or after too many moves, the step is given up unpressed and the
    // gesture goes on to its end.
    if (!focused || ++focusSteps_ > kMostFocusSteps) {
        ++next_;
        return;
    }
    if (rectContains(*focused, *s.focusOn)) {
        Device press = pad ? Device{InputEvent::Kind::PadButton, "a", true, 0} : Device{InputEvent::Kind::Key, "Return", true, 0};
        feed({press}, hands);
        // The push_back may move steps_ and leave s dangling, so s must not be read after it.
        press.down = false;
        // The press goes up in the next frame, and the gesture ends with it.
        steps_.push_back({});
        steps_.back().device = {press};
        ++next_;
        return;
    }
    Device move = pad ? Device{InputEvent::Kind::PadButton, "dpright", true, 0} : Device{InputEvent::Kind::Key, "Right", true, 0};
    feed({move}, hands);
    move.down = false;
    // next_ stays put: the next frame lets this key go and the one after looks at the focus again,
    // so each move costs two frames.
    release_ = {move};
}

void Gesture::step(ScriptInputTarget& hands) {
    if (done()) return;
    if (steps_[next_].focusOn) {
        stepFocus(steps_[next_], hands);
        return;
    }
    const Step& s = steps_[next_++];
    feed(s.device, hands);
    std::optional<Vec2> point = s.screen;
    // Projected only now, so a point of the world is met where the camera shows it in this frame.
    if (s.world) point = hands.worldToScreen(*s.world);
    if ((s.world || s.screen) && !point) {
        // A finger already down must come up, or the press would outlast the gesture. If the first
        // point is out of view, at_ is still empty and nothing is sent.
        if (at_) hands.pointer(PointerPhase::Up, *at_);
        next_ = steps_.size();
        return;
    }
    if (point) at_ = point;
    if (s.phase && at_) hands.pointer(*s.phase, *at_);
}

}  // namespace ta
