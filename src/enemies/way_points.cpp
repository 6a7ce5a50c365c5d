#include "enemies/way_points.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace ta {

namespace {
constexpr float kHeight = 1.0f;
constexpr float kClearance = 1.5f;
constexpr float kMinDistance = 3.0f;
constexpr float kRayLift = 0.5f;

bool acceptable(Physics& physics, Vec3 from, Vec3 candidate) {
    // The ground a walker stands on would touch every sphere at this height: only obstacles count.
    for (Collider* near : physics.overlapSphere(candidate, kClearance, Physics::kAllLayers))
        if (!near->walkable) return false;
    Vec3 d = candidate - from;
    if (!(glm::length(d) > kMinDistance)) return false;
    Vec3 e{d.x, kRayLift, d.z};
    return !physics.raycast(Ray{from, glm::normalize(e)}, glm::length(e));
}
}  // namespace

bool createWayPoints(Component& roamer, Vec3 from, float halfWidth, std::vector<Vec3>& points) {
    Physics& physics = *roamer.engine().service<Physics>();
    bool allFound = true;
    for (Vec3& point : points) {
        bool found = false;
        for (int draw = 0; draw < kWayPointDraws && !found; ++draw) {
            Vec3 candidate{roamer.random().range(from.x - halfWidth, from.x + halfWidth), kHeight,
                           roamer.random().range(from.z - halfWidth, from.z + halfWidth)};
            if (acceptable(physics, from, candidate)) {
                point = candidate;
                found = true;
            }
        }
        if (!found) {
            point = from;
            allFound = false;
        }
    }
    if (!allFound)
        Log::warning(roamer.object().name() + " found no clear way point within " + std::to_string(kWayPointDraws) +
                     " draws; it waits where it stands instead");
    return allFound;
}

}  // namespace ta
