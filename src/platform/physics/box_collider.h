#pragma once
#include "platform/physics/collider.h"

namespace ta {

/// A box around `center`, `size` long along the object's axes.
class BoxCollider : public Collider {
public:
    static void describe(Describe<BoxCollider>& d);

    Vec3 size{1};

    ColliderShape shape() const override;
};

}  // namespace ta
