#pragma once
#include "platform/core/component.h"

namespace ta {

struct BodyRecord;

/// Moves its object and the colliders on it and its children under physics. A dynamic body
/// writes its object's transform after every physics step; setting the object's position moves
/// the body there. A kinematic body follows its object and pushes dynamic ones aside.
class RigidBody : public Component {
public:
    static void describe(Describe<RigidBody>& d);

    float mass = 1;
    /// Follows its object instead of physics.
    bool isKinematic = false;
    bool useGravity = true;
    /// Velocity lost per second: it falls by the factor e^-drag each second.
    float drag = 0;
    float angularDrag = 0.05f;
    /// Keeps the body upright: collisions never turn it.
    bool freezeRotation = false;

    /// Off: the body's colliders touch nothing and no query finds them (from the next query on).
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);

    /// World velocity in units per second.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);
    /// Pushes the body with `force` through the next physics step (a force, not an impulse).
    void addForce(Vec3 force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    bool detectCollisions_ = true;
    Vec3 velocity_{0};
    Vec3 pendingForce_{0};
    BodyRecord* record_ = nullptr;
};

}  // namespace ta
