#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/input.h"

namespace ta {

namespace {

/// SDL counts mouse units from the top-left corner; the game counts pixels from the bottom-left,
/// and a unit stands for its centre.
Vec2 mousePoint(int x, int y, Vec2 pixelsPerUnit, Vec2 screenSize) {
    return {(x + 0.5f) * pixelsPerUnit.x, screenSize.y - (y + 0.5f) * pixelsPerUnit.y};
}

/// Fingers come as fractions of the window, also from the top.
Vec2 fingerPoint(float x, float y, Vec2 screenSize) {
    return {x * screenSize.x, (1 - y) * screenSize.y};
}

}  // namespace

void SdlInputFeed::handle(const SDL_Event& event, Vec2 pixelsPerUnit, Vec2 screenSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events made from the first finger, and SDL may send
            // finger events made from the mouse; each story is told once.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            Vec2 at = mousePoint(event.button.x, event.button.y, pixelsPerUnit, screenSize);
            if (event.button.button == SDL_BUTTON_LEFT && down != leftDown_) {
                if (down && primaryFinger_) return;
                leftDown_ = down;
                lastPosition_ = at;
                if (down)
                    input_.pressPointer(at);
                else
                    input_.releasePointer(at);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                rightDown_ = down;
            }
            updateTouchCount();
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) return;
            lastPosition_ = mousePoint(event.motion.x, event.motion.y, pixelsPerUnit, screenSize);
            input_.movePointer(lastPosition_);
            return;
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            fingers_.push_back(event.tfinger.fingerId);
            if (fingers_.size() == 1 && !leftDown_) {
                primaryFinger_ = event.tfinger.fingerId;
                lastPosition_ = fingerPoint(event.tfinger.x, event.tfinger.y, screenSize);
                input_.pressPointer(lastPosition_);
            }
            updateTouchCount();
            return;
        }
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || event.tfinger.fingerId != primaryFinger_) return;
            lastPosition_ = fingerPoint(event.tfinger.x, event.tfinger.y, screenSize);
            input_.movePointer(lastPosition_);
            return;
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            auto it = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
            if (it == fingers_.end()) return;
            fingers_.erase(it);
            if (event.tfinger.fingerId == primaryFinger_) {
                primaryFinger_.reset();
                input_.releasePointer(fingerPoint(event.tfinger.x, event.tfinger.y, screenSize));
            }
            updateTouchCount();
            return;
        }
        case SDL_WINDOWEVENT:
            // Buttons released outside the window never report back; let go of everything.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
            return;
        default:
            return;
    }
}

void SdlInputFeed::releaseEverything() {
    if (leftDown_ || primaryFinger_) input_.releasePointer(lastPosition_);
    leftDown_ = rightDown_ = false;
    primaryFinger_.reset();
    fingers_.clear();
    updateTouchCount();
}

void SdlInputFeed::updateTouchCount() {
    input_.setTouchCount(static_cast<int>(fingers_.size()) + (leftDown_ ? 1 : 0) + (rightDown_ ? 1 : 0));
}

}  // namespace ta
