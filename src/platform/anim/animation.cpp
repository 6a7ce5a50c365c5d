#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/anim/animation_controller.h"
#include "platform/core/engine.h"

namespace ta {

void Animation::join(AnimationController& controller) {
    controllers_.push_back(&controller);
}

void Animation::leave(AnimationController& controller) {
    auto it = std::find(controllers_.begin(), controllers_.end(), &controller);
    if (it == controllers_.end()) return;
    // An event may disable a controller while the pass runs: leave a hole and close it after.
    if (animating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        controllers_.erase(it);
    }
}

size_t Animation::controllerCount() const {
    return static_cast<size_t>(
        std::count_if(controllers_.begin(), controllers_.end(), [](auto* c) { return c != nullptr; }));
}

void Animation::animate() {
    float seconds = engine_.time().deltaTime();
    animating_ = true;
    // Controllers enabled by an event during the pass start next frame.
    size_t count = controllers_.size();
    for (size_t i = 0; i < count; ++i)
        if (auto* c = controllers_[i]) c->evaluate(seconds);
    animating_ = false;
    if (holes_) {
        std::erase(controllers_, nullptr);
        holes_ = false;
    }
}

}  // namespace ta
