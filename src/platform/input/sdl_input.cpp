/*
 * Translates SDL events into calls on Input, keeping its own record of what is held so that
 * repeated or unmatched events are dropped. handle() sorts the events and passes keys and pads on
 * to their own handlers. Mouse and fingers share one pointer: leftDown_ and primaryFinger_ are
 * never both set, and whichever is set owns the pointer until it is released. Losing the window's
 * focus ends the pointer, touches and keys at once, while pads keep their state.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/input.h"

namespace ta {

namespace {

/// SDL counts mouse units from the top-left corner; the game counts pixels from the bottom-left,
/// and a unit stands for its centre.
Vec2 mousePoint(int x, int y, Vec2 pixelsPerUnit, Vec2 screenSize) {
    // With 2 pixels per unit and a screen 100 pixels high, unit (10, 0) becomes pixel (21, 99).
    return {(x + 0.5f) * pixelsPerUnit.x, screenSize.y - (y + 0.5f) * pixelsPerUnit.y};
}

/// Fingers come as fractions of the window, also from the top.
Vec2 fingerPoint(float x, float y, Vec2 screenSize) {
    return {x * screenSize.x, (1 - y) * screenSize.y};
}

}  // namespace

SdlInputFeed::SdlInputFeed(Input& input) : input_(input) {
    // Success is remembered because SDL counts the starts of a subsystem, and the destructor may
    // only give back a start that happened.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The first look for pads takes a while; it belongs here, not to the first frame's time.
    if (controllersStarted_) SDL_PumpEvents();
}

SdlInputFeed::~SdlInputFeed() {
    // Controllers are closed while their subsystem still runs.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputFeed::handleKey(const SDL_Event& event) {
    if (event.key.repeat) return;
    std::string name = SDL_GetKeyName(event.key.keysym.sym);
    if (name.empty()) return;
    bool down = event.type == SDL_KEYDOWN;
    // insert() fails for a key already down and erase() finds nothing for a key not down, such as
    // one let go after releaseEverything() cleared the set. Neither case reaches Input.
    if (down ? !keysDown_.insert(name).second : keysDown_.erase(name) == 0) return;
    input_.setKey(name, down);
}

void SdlInputFeed::padButton(int32_t pad, int button, bool down) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    std::set<int>& held = it->second.buttons;
    // The pad's own set changes even if another pad decides what the game sees. When pads 1 and 2
    // both hold a button, releasing it on 1 only updates this set, and releasing it on 2 then
    // sends the up.
    if (down ? !held.insert(button).second : held.erase(button) == 0) return;
    // The game's pad holds a button while any pad does.
    for (auto& [id, other] : pads_)
        if (id != pad && other.buttons.count(button)) return;
    if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button)))
        input_.setPadButton(name, down);
}

void SdlInputFeed::removePad(int32_t pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    // Loops over a copy, because padButton() erases from the pad's own set. It also looks the pad
    // up in pads_, so the entry has to stay until the end.
    for (int button : std::set<int>(it->second.buttons)) padButton(pad, button, false);
    // Axes at rest are skipped, so pulling out an idle pad does not reset a value that another pad
    // set.
    for (int axis = 0; axis < static_cast<int>(it->second.axes.size()); ++axis)
        if (it->second.axes[static_cast<size_t>(axis)] != 0)
            input_.setPadAxis(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis)), 0);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void SdlInputFeed::handlePad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; everything after counts by instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) return;
            int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // Opening a controller that is already open raises SDL's count for it, so the extra
            // open is closed again and the first entry keeps its handle.
            if (pads_.count(id)) {
                SDL_GameControllerClose(controller);  // reported twice: at the start and as it came
                return;
            }
            pads_[id].controller = controller;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            removePad(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(event.caxis.which);
            if (it == pads_.end() || event.caxis.axis >= it->second.axes.size()) return;
            // SDL's axis values run from -32768 to 32767. Dividing by 32767 makes the top exactly
            // 1, and the lowest value would land just below -1 without the limit.
            float value = std::max(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
            it->second.axes[event.caxis.axis] = value;
            if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis)))
                input_.setPadAxis(name, value);
            return;
        }
        default:
            return;
    }
}

void SdlInputFeed::handle(const SDL_Event& event, Vec2 pixelsPerUnit, Vec2 screenSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events made from the first finger, and SDL may send
            // finger events made from the mouse; each story is told once.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            Vec2 at = mousePoint(event.button.x, event.button.y, pixelsPerUnit, screenSize);
            // Comparing with leftDown_ drops a release whose press was already ended by a loss of
            // focus, or was never accepted.
            if (event.button.button == SDL_BUTTON_LEFT && down != leftDown_) {
                // A finger owns the pointer. leftDown_ stays false, so the release of this ignored
                // press is dropped as well.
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
            // While a finger is the pointer, a mouse that moves must not pull it away.
            if (event.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) return;
            lastPosition_ = mousePoint(event.motion.x, event.motion.y, pixelsPerUnit, screenSize);
            input_.movePointer(lastPosition_);
            return;
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            fingers_.push_back(event.tfinger.fingerId);
            // The new finger is already in the list, so a size of 1 means no other was down. If A
            // and B are down and A lifts, a finger C makes the size 2 and does not become the
            // pointer; that takes a finger landing on an empty screen.
            if (fingers_.size() == 1 && !leftDown_) {
                primaryFinger_ = event.tfinger.fingerId;
                lastPosition_ = fingerPoint(event.tfinger.x, event.tfinger.y, screenSize);
                input_.pressPointer(lastPosition_);
            }
            updateTouchCount();
            return;
        }
        case SDL_FINGERMOTION:
            // An empty primaryFinger_ compares unequal to any id, so without a primary finger no
            // motion gets through.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || event.tfinger.fingerId != primaryFinger_) return;
            lastPosition_ = fingerPoint(event.tfinger.x, event.tfinger.y, screenSize);
            input_.movePointer(lastPosition_);
            return;
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            auto it = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
            // A finger forgotten when the focus was lost may still report its lift, which has
            // nothing left to release.
            if (it == fingers_.end()) return;
            fingers_.erase(it);
            if (event.tfinger.fingerId == primaryFinger_) {
                primaryFinger_.reset();
                input_.releasePointer(fingerPoint(event.tfinger.x, event.tfinger.y, screenSize));
            }
            updateTouchCount();
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            return;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handlePad(event);
            return;
        case SDL_WINDOWEVENT:
            // Buttons released outside the window never report back; let go of everything.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
            return;
        default:
            return;
    }
}

// The focus event carries no position, so the pointer is released where it was last seen. The
// release has to be sent before the flags are cleared, and the touch count after it, so that it
// comes out as 0.
void SdlInputFeed::releaseEverything() {
    if (leftDown_ || primaryFinger_) input_.releasePointer(lastPosition_);
    leftDown_ = rightDown_ = false;
    primaryFinger_.reset();
    fingers_.clear();
    updateTouchCount();
    for (const std::string& key : keysDown_) input_.setKey(key, false);
    keysDown_.clear();
}

void SdlInputFeed::updateTouchCount() {
    // Dragging with the left button while holding the right gives 2, the same as two fingers.
    input_.setTouchCount(static_cast<int>(fingers_.size()) + (leftDown_ ? 1 : 0) + (rightDown_ ? 1 : 0));
}

}  // namespace ta
