#include "enemies/enemy_types.h"

#include "enemies/mummy.h"

namespace ta {

void registerEnemyTypes() {
    TypeRegistry::instance().add<mummy>("mummy");
}

}  // namespace ta
