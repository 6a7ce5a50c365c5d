/*
 * Hides an object by shrinking it to nothing far away, then grows it back over repeated calls.
 */
#include "enemies/home_return.h"

namespace ta {

namespace {
constexpr float kGrowthRate = 3.0f;
constexpr float kCloseEnough = 0.1f;
}  // namespace

void hideAway(SceneObject& object) {
    object.setLocalScale(Vec3(0));
    object.setPosition(kHiddenPosition);
}

bool growBack(SceneObject& object, Vec3 position, Quat rotation, Vec3 scale, float deltaTime) {
    object.setLocalScale(lerp(object.localScale(), scale, kGrowthRate * deltaTime));
    object.setPosition(position);
    object.setRotation(rotation);
    // Each step covers a share of the rest, so growth slows towards the end; a uniform scale of 1
    // counts as reached from about 0.942.
    if (glm::length(object.localScale() - scale) >= kCloseEnough) return false;
    object.setLocalScale(scale);
    return true;
}

}  // namespace ta
