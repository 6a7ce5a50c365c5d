/*
 * Switches off gravity on the RigidBody its object must carry, then moves by frame time: 0.1 units
 * in 0.02 seconds at speed 5.
 */
#include "projectiles/rocket_slow.h"

#include "platform/physics/rigid_body.h"

namespace ta {

void RocketSlow::describe(Describe<RocketSlow>& d) {
    d.field("speed", &RocketSlow::speed);
}

void RocketSlow::onStart() {
    get<RigidBody>()->useGravity = false;
}

void RocketSlow::onUpdate() {
    object().setPosition(object().position() + object().forward() * speed * time().deltaTime());
}

}  // namespace ta
