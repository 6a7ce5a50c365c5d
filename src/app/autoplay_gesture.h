#pragma once
// A gesture of the autoplay bot's hand: one step per frame, at screen points or at world points
// seen through the main camera at the moment of the step, or on the keys or a gamepad.
#include <optional>
#include <string>
#include <vector>

#include "app/script_input.h"

namespace ta {

/// What the bot plays with: the pointer (a finger or the mouse), the keyboard, or a gamepad.
enum class Hand { Pointer, Keyboard, Pad };

class Gesture {
public:
    Gesture() = default;
    /// Press and release on a screen point (a button), in two frames.
    static Gesture click(Vec2 at);
    /// Press, hold one frame and release without moving over a point of the ground: a drive order.
    static Gesture tap(Vec3 ground);
    /// Press on `from`, move to `to` in the next frame and release there a frame later: an aim
    /// when `from` is the tank.
    static Gesture drag(Vec3 from, Vec3 to);

    /// The button at a screen point pressed through the focus: a step of the focus (the right
    /// arrow, the d-pad's right) until the focused control lies there, then Enter or a.
    static Gesture press(Vec2 at, Hand hand);
    /// A drive along a unit screen direction for `frames` frames: the arrow keys nearest to it,
    /// or the left stick pushed all the way.
    static Gesture steer(Vec2 direction, int frames, Hand hand);
    /// An aim along a unit screen direction pulled `pull` units, then let go, which fires: the
    /// right stick pushed `pull` of the longest pull, or the fire key held until the pull has
    /// charged, with the arrows held while the aim swings there from `facing`, where the tank faces.
    static Gesture aim(Vec2 direction, float pull, Hand hand, Vec2 facing = Vec2(0, 1));

    /// Frames an aim of `pull` takes before it fires.
    static int aimFrames(float pull, Hand hand);

    bool done() const { return next_ >= steps_.size(); }
    /// Feeds this frame's step. A point that cannot be seen ends the gesture with a release
    /// where the finger is.
    void step(ScriptInputTarget& hands);

private:
    struct Device {
        InputEvent::Kind kind;
        std::string name;
        bool down = false;
        float value = 0;
    };
    struct Step {
        std::optional<PointerPhase> phase;  // none: the finger stays where it is
        std::optional<Vec2> screen;
        std::optional<Vec3> world;
        std::vector<Device> device;
        /// Steps the focus until the focused control covers this point, then presses it.
        std::optional<Vec2> focusOn;
        Hand hand = Hand::Pointer;
    };
    void stepFocus(const Step& s, ScriptInputTarget& hands);
    static void feed(const std::vector<Device>& device, ScriptInputTarget& hands);

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::optional<Vec2> at_;  // where the finger is
    std::vector<Device> release_;  // what goes up in the frame after a focus step
    int focusSteps_ = 0;
};

}  // namespace ta
