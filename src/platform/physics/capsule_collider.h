#pragma once
#include "platform/physics/collider.h"

namespace ta {

/// A capsule around `center` along one of the object's axes; `height` runs end to end, caps
/// included, and never drops below the diameter.
class CapsuleCollider : public Collider {
public:
    static void describe(Describe<CapsuleCollider>& d);

    float radius = 0.5f;
    float height = 2;
    /// The axis it lies along: 0 x, 1 y, 2 z.
    int direction = 1;

    ColliderShape shape() const override;
};

}  // namespace ta
