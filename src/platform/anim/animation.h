#pragma once
#include <vector>

#include "platform/core/service.h"

namespace ta {

class Engine;
class AnimationController;

/// Evaluates every enabled AnimationController once a frame on the frame's scaled duration, in
/// the order they were enabled, so runs replay exactly.
class Animation : public Service {
public:
    explicit Animation(Engine& engine) : engine_(engine) {}

    void animate() override;
    /// Controllers taking part now.
    size_t controllerCount() const;

private:
    friend class AnimationController;
    void join(AnimationController& controller);
    void leave(AnimationController& controller);

    Engine& engine_;
    std::vector<AnimationController*> controllers_;
    bool animating_ = false;
    bool holes_ = false;
};

}  // namespace ta
