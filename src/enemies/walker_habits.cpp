/*
 * Gives walking enemies shared helpers for facing, sight, animator lookup and logging; they keep
 * no state, and the caller passes in the walker they work on.
 */
#include "enemies/walker_habits.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

namespace ta {

namespace {
constexpr float kSightRayRise = 0.5f;
}  // namespace

void faceTravel(SceneObject& walker, Vec3 velocity, Vec3 target) {
    Vec3 heading = normalized(velocity);
    if (heading != Vec3(0))
        walker.setRotation(lookRotation(heading, kUp));
    else
        walker.setRotation(lookRotation(target - walker.position(), kUp));
}

bool isInPlainView(Component& walker, const SceneObject& target, int distAtack) {
    Vec3 view = target.position() - walker.object().position();
    // Replaces the real height difference before normalizing: a target 10 units away along x gives
    // (10, 0.5, 0) whether it stands higher or lower.
    view.y = kSightRayRise;
    auto hit = walker.engine().service<Physics>()->raycast({walker.object().position(), normalized(view)},
                                                           static_cast<float>(distAtack));
    if (!hit) return true;
    SceneObject* struck = hit->owner();
    // The walker's own collider may be the first thing the ray meets, and that must not count as
    // cover.
    return struck == &walker.object() || struck->tag() == "Player";
}

AnimationController* ownAnimator(SceneObject& walker) {
    auto* animator = walker.get<AnimationController>();
    if (!animator) Log::error("No animator component found.");
    return animator;
}

void logSetDanger(bool danger) {
    Log::info(std::string("setDanger=") + (danger ? "True" : "False"));
}

}  // namespace ta
