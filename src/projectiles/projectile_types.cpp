#include "projectiles/projectile_types.h"

#include "projectiles/rocket_script.h"

namespace ta {

void registerProjectileTypes() { TypeRegistry::instance().add<RocketScript>("RocketScript"); }

}  // namespace ta
