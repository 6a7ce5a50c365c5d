/*
 * Answers who was touched or hit by asking the collider at the time of the call, so enabling or
 * disabling a body can change the result. The collider pointer must be set first.
 */
#include "platform/physics/collision.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace ta {

namespace {
// Parts of a compound body all lead to the body's object.
SceneObject* ownerOf(const Collider& collider) {
    RigidBody* body = collider.attachedRigidBody();
    return body ? &body->object() : &collider.object();
}
}  // namespace

SceneObject* Collision::object() const { return &collider->object(); }
RigidBody* Collision::rigidBody() const { return collider->attachedRigidBody(); }
SceneObject* Collision::owner() const { return ownerOf(*collider); }

SceneObject* RaycastHit::object() const { return &collider->object(); }
RigidBody* RaycastHit::rigidBody() const { return collider->attachedRigidBody(); }
SceneObject* RaycastHit::owner() const { return ownerOf(*collider); }

}  // namespace ta
