#include "platform/input/input.h"

#include <utility>

namespace ta {

void Input::pressPointer(Vec2 at) {
    pending_.push_back({Kind::Down, at});
}

void Input::movePointer(Vec2 at) {
    pending_.push_back({Kind::Move, at});
}

void Input::releasePointer(Vec2 at) {
    pending_.push_back({Kind::Up, at});
}

void Input::setTouchCount(int count) {
    pending_.push_back({Kind::Touches, {}, count < 0 ? 0 : count});
}

void Input::beginFrame() {
    wentDown_ = cameUp_ = false;
    const bool holdFrame = std::exchange(holdFrameOwed_, false);
    while (!pending_.empty()) {
        const Event& e = pending_.front();
        bool edge = e.kind == Kind::Down || e.kind == Kind::Up;
        // A second edge, and everything fed after it, waits for the next frame.
        if (edge && (holdFrame || wentDown_ || cameUp_)) {
            if (wentDown_ && e.kind == Kind::Up) holdFrameOwed_ = true;
            break;
        }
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
        }
        pending_.pop_front();
    }
}

}  // namespace ta
