#pragma once

namespace ta {

/// Registers the enemies and destructible objects.
void registerEnemyTypes();

}  // namespace ta
