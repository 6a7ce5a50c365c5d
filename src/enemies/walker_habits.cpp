#include "enemies/walker_habits.h"

#include "platform/core/log.h"

namespace ta {

void faceTravel(SceneObject& walker, Vec3 velocity, Vec3 target) {
    Vec3 heading = normalized(velocity);
    if (heading != Vec3(0)) walker.setRotation(lookRotation(heading, kUp));
    else walker.setRotation(lookRotation(target - walker.position(), kUp));
}

AnimationController* ownAnimator(SceneObject& walker) {
    auto* animator = walker.get<AnimationController>();
    if (!animator) Log::error("No animator component found.");
    return animator;
}

void logSetDanger(bool danger) { Log::info(std::string("setDanger=") + (danger ? "True" : "False")); }

}  // namespace ta
