#include "app/autoplay_gesture.h"

namespace ta {

Gesture Gesture::click(Vec2 at) {
    Gesture g;
    g.steps_ = {{PointerPhase::Down, at, {}}, {PointerPhase::Up, {}, {}}};
    return g;
}

Gesture Gesture::tap(Vec3 ground) {
    Gesture g;
    g.steps_ = {{PointerPhase::Down, {}, ground}, {std::nullopt, {}, {}}, {PointerPhase::Up, {}, {}}};
    return g;
}

Gesture Gesture::drag(Vec3 from, Vec3 to) {
    Gesture g;
    g.steps_ = {{PointerPhase::Down, {}, from}, {PointerPhase::Move, {}, to}, {PointerPhase::Up, {}, {}}};
    return g;
}

void Gesture::step(ScriptInputTarget& hands) {
    if (done()) return;
    const Step& s = steps_[next_++];
    std::optional<Vec2> point = s.screen;
    if (s.world) point = hands.worldToScreen(*s.world);
    if ((s.world || s.screen) && !point) {
        if (at_) hands.pointer(PointerPhase::Up, *at_);
        next_ = steps_.size();
        return;
    }
    if (point) at_ = point;
    if (s.phase && at_) hands.pointer(*s.phase, *at_);
}

}  // namespace ta
