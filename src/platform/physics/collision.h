#pragma once
#include "platform/core/math.h"

namespace ta {

class Collider;
class RigidBody;
class SceneObject;

/// What a component hears when a collision with one of its object's colliders begins: the
/// other side of the contact. Valid during the notice; keep a Ref to hold on to anything.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// Where the two touched, in world space.
    Vec3 point{0};

    /// The other collider's own object.
    SceneObject* object() const;
    /// The rigid body that moves the other collider, or nullptr for static geometry.
    RigidBody* rigidBody() const;
    /// The object of that rigid body; the collider's own object when it has none.
    SceneObject* owner() const;
};

/// The nearest collider along a ray.
struct RaycastHit {
    Vec3 point{0};
    /// Surface normal at the hit, pointing back towards the ray's origin side.
    Vec3 normal{0};
    /// From the ray's origin to the point.
    float distance = 0;
    Collider* collider = nullptr;

    SceneObject* object() const;
    RigidBody* rigidBody() const;
    /// The object of the collider's rigid body, or the collider's own object when it has none.
    SceneObject* owner() const;
};

}  // namespace ta
