/*
 * Fills a list of roaming goals around a start position. For each entry createWayPoints asks
 * drawWayPoint for random candidates until one is far enough away, in view of the start and clear
 * of colliders. If the draws run out, the entry takes a candidate that touched nothing but
 * walkable floor, or else the start itself, so no entry is left unset.
 */
#include "enemies/way_points.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "tank/log_number.h"

namespace ta {

namespace {
constexpr float kHeight = 1.0f;
constexpr float kClearance = 1.5f;
constexpr float kMinDistance = 3.0f;
constexpr float kSightRayRise = 0.5f;
constexpr int kDraws = 100;

/// True when no collider but a walkable floor overlaps the sphere.
bool clearOfAllButFloor(const std::vector<Collider*>& overlapping) {
    for (const Collider* c : overlapping)
        if (!c->walkable) return false;
    return true;
}

/// One point by rejection sampling; false once the draws run out (`fallback` then holds the
/// last candidate that failed only because its sphere touches a walkable floor, when
/// `haveFallback`).
bool drawWayPoint(Component& roamer, Vec3 from, float r, Vec3& point, Vec3& fallback, bool& haveFallback) {
    Physics& physics = *roamer.engine().service<Physics>();
    for (int draw = 0; draw < kDraws; ++draw) {
        // The two axes are drawn separately, so the area is a square: with r 10 a corner lies
        // about 14.1 units away, not 10.
        float x = roamer.random().range(from.x - r, from.x + r);
        float z = roamer.random().range(from.z - r, from.z + r);
        Vec3 candidate(x, kHeight, z);
        Vec3 toCandidate = candidate - from;
        std::vector<Collider*> overlapping = physics.overlapSphere(candidate, kClearance, Physics::kAllLayers);
        if (glm::length(toCandidate) <= kMinDistance) continue;
        toCandidate.y = kSightRayRise;
        // Cannot be zero, as the y part was just set to 0.5, so the division below is sound.
        float length = glm::length(toCandidate);
        if (physics.raycast({from, toCandidate / length}, length)) continue;
        if (overlapping.empty()) {
            point = candidate;
            return true;
        }
        if (!clearOfAllButFloor(overlapping)) continue;
        // A later candidate overwrites an earlier one, and the search goes on for a fully clear
        // point.
        fallback = candidate;
        haveFallback = true;
    }
    return false;
}
}  // namespace

void createWayPoints(Component& roamer, Vec3 from, float halfWidth, std::vector<Vec3>& points, const std::string& who) {
    bool settled = false;
    for (Vec3& point : points) {
        Vec3 fallback = from;
        bool haveFallback = false;
        // With halfWidth 2 and a start at height 1 the farthest corner is about 2.83 units away,
        // under the minimum of 3, so all draws fail and the point becomes the start.
        if (drawWayPoint(roamer, from, halfWidth, point, fallback, haveFallback)) continue;
        point = fallback;
        settled = true;
    }
    if (settled)
        Log::warning(who + ": no way point clear of colliders within " + logNumber(halfWidth) + " after " +
                     std::to_string(kDraws) +
                     " draws; it roams to points clear of all but the floor, or waits where it stands");
}

}  // namespace ta
