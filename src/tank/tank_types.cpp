#include "tank/tank_types.h"

#include "tank/destroyed_caption.h"
#include "tank/player1.h"
#include "tank/pointer.h"

namespace ta {

void registerTankTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Player1>("Player1");
    registry.add<pointer>("pointer");
    registry.add<DestroyedCaption>("DestroyedCaption");
}

}  // namespace ta
