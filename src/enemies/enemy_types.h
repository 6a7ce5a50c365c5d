#pragma once

namespace ta {

/// Registers the enemies and destructibles with the describe-registry.
void registerEnemyTypes();

}  // namespace ta
