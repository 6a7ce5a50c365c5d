#include "platform/input/input.h"

namespace ta {

void Input::pressPointer(Vec2 at) {
    if (listener_) listener_({Fed::Kind::Press, at});
    pendingPosition_ = at;
    pendingDown_ = true;
    down_ = true;
}

void Input::movePointer(Vec2 at) {
    if (listener_) listener_({Fed::Kind::Move, at});
    pendingPosition_ = at;
}

void Input::releasePointer(Vec2 at) {
    if (listener_) listener_({Fed::Kind::Release, at});
    pendingPosition_ = at;
    pendingUp_ = true;
    down_ = false;
}

void Input::setTouchCount(int count) {
    if (listener_) listener_({Fed::Kind::Touches, pendingPosition_, count});
    pendingTouches_ = count < 0 ? 0 : count;
}

void Input::beginFrame() {
    wentDown_ = pendingDown_;
    cameUp_ = pendingUp_;
    // A press and release between two frames still shows as held in the frame it went down.
    held_ = down_ || pendingDown_;
    position_ = pendingPosition_;
    touches_ = pendingTouches_;
    pendingDown_ = pendingUp_ = false;
}

}  // namespace ta
