#pragma once
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/nav/nav_agent.h"

namespace ta {

/// A chaser that marches towards decreasing z until the tank comes within `distAtack` or is no
/// longer ahead of it, then chases it until it is farther than 4 × `distAtack`, and hurts it on
/// contact while armed. Its health comes from a destructible component on the same object.
class enemy2fw : public Component {
public:
    static void describe(Describe<enemy2fw>& d);

    Ref<SceneObject> target;
    /// Engage range.
    int distAtack = 4;
    Ref<AnimationController> animator;
    /// Written every frame to the animation parameter "moveSpeed".
    float moveSpeed = 0;
    /// Marching forward instead of chasing.
    bool walkForward = true;
    Ref<NavAgent> agent;
    /// Contact damage armed.
    bool _danger = true;
    Vec3 VectorZero{0};

    void onStart() override;
    void onUpdate() override;
    void onCollisionBegin(const Collision& collision) override;
    void setDanger(bool danger);

private:
    void showMoveSpeed();
};

}  // namespace ta
