/*
 * Enters the rigid body and collider classes in the shared type registry; the names are plain
 * string literals, so renaming a class does not change the name it is registered under.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace ta {

void registerPhysicsTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<RigidBody>("RigidBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
}

}  // namespace ta
