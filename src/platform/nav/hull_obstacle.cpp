/*
 * Reduces a box collider to a rectangle on the ground with a height span, and moves round agents
 * out of it. hullOf() takes the box as it stands now, so a hull goes stale once its object moves.
 * outsideHull() works in the hull's own two axes and turns the result back to world axes.
 */
#include "platform/nav/hull_obstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"

namespace ta {

std::optional<Hull> hullOf(const BoxCollider& box) {
    if (!box.enabled()) return std::nullopt;
    const SceneObject& object = box.object();
    ColliderShape shape = box.shape();
    Hull hull;
    hull.center = object.position() + object.rotation() * shape.center;
    Vec3 right = object.right(), forward = object.forward();
    right.y = forward.y = 0;
    // An axis pointing almost straight up leaves no direction on the ground to normalise, so such
    // a box has no hull.
    if (glm::length(right) < 1e-4f || glm::length(forward) < 1e-4f) return std::nullopt;
    hull.right = normalized(right);
    hull.forward = normalized(forward);
    hull.halfWidth = shape.halfExtents.x;
    hull.halfLength = shape.halfExtents.z;
    hull.bottom = hull.center.y - shape.halfExtents.y;
    hull.top = hull.center.y + shape.halfExtents.y;
    return hull;
}

Vec3 outsideHull(const Hull& hull, Vec3 position, float radius, float height) {
    if (position.y > hull.top || position.y + height < hull.bottom) return position;
    Vec3 offset = position - hull.center;
    float x = glm::dot(offset, hull.right), z = glm::dot(offset, hull.forward);
    // Clamping gives the box's nearest point; for a centre inside, that is the centre itself and
    // the gap is 0.
    float nearestX = std::clamp(x, -hull.halfWidth, hull.halfWidth);
    float nearestZ = std::clamp(z, -hull.halfLength, hull.halfLength);
    float dx = x - nearestX, dz = z - nearestZ;
    float gap = std::sqrt(dx * dx + dz * dz);
    if (gap >= radius) return position;
    if (gap > 1e-4f) {
        // Beside the box: straight away from its nearest point.
        float push = radius / gap;
        // With a half width of 1, a radius of 0.5 and x at 1.2, the gap is 0.2, push is 2.5 and x
        // becomes 1.5.
        x = nearestX + dx * push;
        z = nearestZ + dz * push;
    } else if (hull.halfWidth - std::abs(x) < hull.halfLength - std::abs(z)) {
        // Inside it: out through the nearer side.
        x = std::copysign(hull.halfWidth + radius, x);
    } else {
        z = std::copysign(hull.halfLength + radius, z);
    }
    Vec3 flat = hull.right * x + hull.forward * z;
    return Vec3(hull.center.x + flat.x, position.y, hull.center.z + flat.z);
}

}  // namespace ta
