/*
 * Adds seven enemy and destructible components to the shared type registry. Each string repeats
 * its class name exactly, uneven capitals included, so a lookup must use the same spelling.
 */
#include "enemies/enemy_types.h"

#include "enemies/can_destroy.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2fw.h"
#include "enemies/minotavr.h"
#include "enemies/mummy.h"
#include "enemies/respawn_obj.h"
#include "enemies/spawn1.h"

namespace ta {

void registerEnemyTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<mummy>("mummy");
    registry.add<Minotavr>("Minotavr");
    registry.add<enemy1>("enemy1");
    registry.add<enemy2fw>("enemy2fw");
    registry.add<canDestroy>("canDestroy");
    registry.add<respawnObj>("respawnObj");
    registry.add<spawn1>("spawn1");
}

}  // namespace ta
