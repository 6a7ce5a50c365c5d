/*
 * Ties a collider to the physics world while it is enabled, and finds the body that moves it by
 * walking up the object's parents on each call.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace ta {

namespace {
unsigned long nextSerial = 0;
}

// One axis near zero is enough, as the shape is then flat.
bool isVanishingScale(Vec3 scale) {
    constexpr float kTiny = 1e-6f;
    return std::abs(scale.x) < kTiny || std::abs(scale.y) < kTiny || std::abs(scale.z) < kTiny;
}

Collider::Collider() : serial_(++nextSerial) {}

RigidBody* Collider::attachedRigidBody() const {
    // A disabled body doesn't end the search; an enabled one higher up can still take the
    // collider.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* body = o->get<RigidBody>(); body && body->enabled()) return body;
    return nullptr;
}

void Collider::onEnable() {
    if (auto* physics = engine().service<Physics>()) physics->world().attach(*this);
}

void Collider::onDisable() {
    if (auto* physics = engine().service<Physics>()) physics->world().detach(*this);
}

}  // namespace ta
