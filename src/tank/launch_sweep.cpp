#include "tank/launch_sweep.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace ta {

namespace {
// Past a collider the sweep goes on from this far beyond the point where it met it.
constexpr float kStepPast = 0.01f;
// A sweep passes at most this many triggers and parts of the shooter before it gives up.
constexpr int kMostPassed = 16;

bool partOf(const SceneObject& object, const SceneObject& whole) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &whole) return true;
    return false;
}
}  // namespace

std::optional<Vec3> launchObstruction(Physics& physics, const SceneObject& shooter, Vec3 from, Vec3 to) {
    Vec3 way = to - from;
    float length = glm::length(way);
    if (length <= 0) return std::nullopt;
    Vec3 direction = way / length;
    float travelled = 0;
    for (int passed = 0; passed < kMostPassed && travelled < length; ++passed) {
        auto hit = physics.raycast({from + direction * travelled, direction}, length - travelled);
        if (!hit) return std::nullopt;
        if (!hit->collider->isTrigger && !partOf(hit->collider->object(), shooter)) return hit->point;
        travelled += hit->distance + kStepPast;
    }
    return std::nullopt;
}

}  // namespace ta
