#pragma once
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/nav/nav_agent.h"

namespace ta {

/// A chaser that runs at the tank while it is within `distAtack` and hits it, every frame,
/// while it is nearer than 2.5 units. It has no health of its own: a destructible component on
/// the same object gives it one.
class enemy1 : public Component {
public:
    static void describe(Describe<enemy1>& d);

    Ref<SceneObject> target;
    /// Pursuit range.
    int distAtack = 12;
    /// How near the tank must come to be hit.
    static constexpr float kStrikeReach = 2.5f;
    Ref<AnimationController> animator;
    /// Written every frame to the animation parameter "moveSpeed".
    float moveSpeed = 0;
    bool _danger = true;
    Ref<NavAgent> agent;
    Vec3 VectorZero{0};

    void onStart() override;
    void onUpdate() override;
    void setDanger(bool danger);

private:
    void showMoveSpeed();
};

}  // namespace ta
