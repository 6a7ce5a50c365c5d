#pragma once
#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"

namespace ta {

class RigidBody;
struct ColliderRecord;

/// The solid part of an object. Without a rigid body on its object or a parent it is static
/// geometry that follows its object; with one it moves with that body. A trigger collides with
/// nothing and reports the colliders that enter it instead.
class Collider : public Component {
public:
    Collider();

    /// Reports entering colliders instead of colliding.
    bool isTrigger = false;
    /// Centre of the shape in the object's frame, scaled with the object.
    Vec3 center{0};
    /// Static geometry only: the navigation mesh is built on its upward faces. Other static
    /// colliders are cut out of the mesh as obstacles.
    bool walkable = false;

    /// The shape in the object's frame, scaled by the object's current world scale.
    virtual ColliderShape shape() const = 0;
    /// The rigid body that moves this collider: the nearest enabled one on its object or a
    /// parent, or nullptr for static geometry.
    RigidBody* attachedRigidBody() const;
    /// Creation order; queries list colliders in this order.
    unsigned long serial() const { return serial_; }

    void onEnable() override;
    void onDisable() override;

protected:
    /// The fields every collider shares, for the describe() of each kind.
    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.template field<bool>("isTrigger", &T::isTrigger)
            .template field<Vec3>("center", &T::center)
            .template field<bool>("walkable", &T::walkable);
    }

private:
    friend class PhysicsWorld;
    unsigned long serial_;
    ColliderRecord* record_ = nullptr;
};

}  // namespace ta
