#pragma once
#include <vector>

#include "platform/core/math.h"

namespace ta {

/// A collider's geometry in its object's frame, already scaled by the object's world scale.
/// Physics builds its shapes from it and navigation its obstacles, so both read one truth.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0};
    /// Box.
    Vec3 halfExtents{0.5f};
    /// Sphere and capsule.
    float radius = 0.5f;
    /// Capsule: end to end, caps included (never below twice the radius).
    float height = 0;
    /// Capsule: the axis it lies along, 0 x, 1 y, 2 z.
    int axis = 1;
    /// Mesh: vertices (scaled) and three indices per triangle.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

/// True when a scale leaves nothing to collide with (the game hides objects at scale 0).
bool isVanishingScale(Vec3 scale);

}  // namespace ta
