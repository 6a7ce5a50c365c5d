/*
 * Ties the three projectile component classes to the text names under which the shared type
 * registry holds them.
 */
#include "projectiles/projectile_types.h"

#include "projectiles/cannon.h"
#include "projectiles/rocket_script.h"
#include "projectiles/rocket_slow.h"

namespace ta {

void registerProjectileTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<RocketScript>("RocketScript");
    registry.add<cannon>("cannon");
    registry.add<RocketSlow>("RocketSlow");
}

}  // namespace ta
