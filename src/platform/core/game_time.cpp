#include "platform/core/game_time.h"

namespace ta {

int GameTime::beginFrame(float realSeconds) {
    ++frame_;
    realDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    physicsBacklog_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from drifting a step late through rounding.
    while (physicsBacklog_ + 1e-6 >= kPhysicsStep) {
        physicsBacklog_ -= kPhysicsStep;
        ++steps;
    }
    return steps;
}

}  // namespace ta
