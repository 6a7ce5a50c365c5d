#pragma once
// The box an agent's object fills on the ground, kept clear of other agents. Internal to the
// navigation library.
#include <optional>

#include "platform/core/math.h"

namespace ta {

class BoxCollider;

/// A box standing on the ground, turned about the vertical: `right` and `forward` are its
/// horizontal axes, `halfWidth` and `halfLength` its half-extents along them.
struct Hull {
    Vec3 center{0};
    Vec3 right{1, 0, 0};
    Vec3 forward{0, 0, 1};
    float halfWidth = 0;
    float halfLength = 0;
    float bottom = 0;
    float top = 0;
};

/// The hull of a box collider on its object, or nothing while the box is off.
std::optional<Hull> hullOf(const BoxCollider& box);

/// Where a round agent of `radius` standing at `position` (its feet) must stand to keep out of
/// the hull: the nearest point at least `radius` from the box, or `position` itself when it is
/// clear already or stands above or below the box.
Vec3 outsideHull(const Hull& hull, Vec3 position, float radius, float height);

}  // namespace ta
