#pragma once
#include "platform/physics/collider.h"

namespace ta {

/// A ball around `center`; a non-uniform scale grows it by its largest axis.
class SphereCollider : public Collider {
public:
    static void describe(Describe<SphereCollider>& d);

    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace ta
