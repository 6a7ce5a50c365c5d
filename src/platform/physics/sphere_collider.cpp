/*
 * Gives the ball's shape under its object's scale. A negative scale mirrors the centre's offset
 * but never makes the radius negative.
 */
#include "platform/physics/sphere_collider.h"

namespace ta {

void SphereCollider::describe(Describe<SphereCollider>& d) {
    describeCommon(d);
    d.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    Vec3 scale = glm::abs(object().worldScale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center * object().worldScale();
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5.
    s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace ta
