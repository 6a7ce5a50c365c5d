/*
 * Scales a box collider's centre and size into the geometry that physics and navigation read.
 */
#include "platform/physics/box_collider.h"

namespace ta {

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    Vec3 scale = object().worldScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center * scale;
    // abs undoes mirroring: size 2 at scale -3 gives 3.
    s.halfExtents = glm::abs(size * scale) * 0.5f;
    return s;
}

}  // namespace ta
