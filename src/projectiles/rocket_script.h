#pragma once
#include "platform/core/component.h"

namespace ta {

/// The player's rocket: on its first touch of anything it damages what it struck, wakes every
/// object around the impact, leaves a short fire effect and disappears. It flies under physics
/// alone until then.
class RocketScript : public Component {
public:
    static void describe(Describe<RocketScript>& d);

    /// Template of the impact effect; its root carries the particle effect.
    Ref<SceneObject> objFireModel;

    void onCollisionBegin(const Collision& collision) override;
};

}  // namespace ta
