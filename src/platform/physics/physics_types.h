#pragma once

namespace ta {

/// Registers the rigid body and the colliders with the describe-registry.
void registerPhysicsTypes();

}  // namespace ta
