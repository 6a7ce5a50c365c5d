#pragma once

namespace ta {

/// Registers the projectiles with the describe-registry.
void registerProjectileTypes();

}  // namespace ta
