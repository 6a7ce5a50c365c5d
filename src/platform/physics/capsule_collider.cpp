/*
 * Turns a capsule collider's fields into scaled geometry whose height covers at least both caps.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

namespace ta {

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    describeCommon(d);
    d.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height).field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    Vec3 scale = glm::abs(object().worldScale());
    int axis = std::clamp(direction, 0, 2);
    // The larger scale across the axis wins, keeping the capsule round: scale (1, 2, 3) along y
    // turns radius 0.5 into 1.5.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center * object().worldScale();
    s.axis = axis;
    s.radius = std::abs(radius) * across;
    s.height = std::max(std::abs(height) * scale[axis], 2 * s.radius);
    return s;
}

}  // namespace ta
