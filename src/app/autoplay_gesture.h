#pragma once
// A gesture of the autoplay bot's finger: one pointer step per frame, at screen points or at
// world points seen through the main camera at the moment of the step.
#include <optional>
#include <vector>

#include "app/script_input.h"

namespace ta {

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

    bool done() const { return next_ >= steps_.size(); }
    /// Feeds this frame's step. A point that cannot be seen ends the gesture with a release
    /// where the finger is.
    void step(ScriptInputTarget& hands);

private:
    struct Step {
        std::optional<PointerPhase> phase;  // none: the finger stays where it is
        std::optional<Vec2> screen;
        std::optional<Vec3> world;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::optional<Vec2> at_;  // where the finger is
};

}  // namespace ta
