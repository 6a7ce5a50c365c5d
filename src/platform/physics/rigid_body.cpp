/*
 * Keeps a body's settings, velocity and pending force, and tells the physics world about changes.
 * Enabling attaches the body to the world and disabling detaches it; the setters store their value
 * first and pass it on only while `record_` is set.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace ta {

void RigidBody::describe(Describe<RigidBody>& d) {
    d.field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .field("detectCollisions", &RigidBody::detectCollisions_)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("freezeRotation", &RigidBody::freezeRotation)
        .state("velocity", &RigidBody::velocity_);
}

void RigidBody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (record_) PhysicsWorld::pushVelocity(*this);
}

// Setting the same value again returns early, because settingsChanged() makes the next query sync
// the world.
void RigidBody::setDetectCollisions(bool on) {
    if (on == detectCollisions_) return;
    detectCollisions_ = on;
    if (auto* physics = record_ ? engine().service<Physics>() : nullptr) physics->world().settingsChanged();
}

// Forces add up until they are used: (1, 0, 0) and then (0, 2, 0) leave (1, 2, 0) pending.
void RigidBody::addForce(Vec3 force) { pendingForce_ += force; }

void RigidBody::onEnable() {
    if (auto* physics = engine().service<Physics>()) physics->world().attach(*this);
}

void RigidBody::onDisable() {
    if (auto* physics = engine().service<Physics>()) physics->world().detach(*this);
}

}  // namespace ta
