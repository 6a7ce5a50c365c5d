/*
 * Adds the tank's component types to the shared registry under string names. The strings stand
 * apart from the C++ names, so renaming a class does not change the name it is registered under.
 */
#include "tank/tank_types.h"

#include "tank/aim_line.h"
#include "tank/destroyed_caption.h"
#include "tank/health_readout.h"
#include "tank/hit_flash.h"
#include "tank/hit_glow.h"
#include "tank/player1.h"
#include "tank/pointer.h"

namespace ta {

void registerTankTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Player1>("Player1");
    registry.add<pointer>("pointer");
    registry.add<DestroyedCaption>("DestroyedCaption");
    registry.add<AimLine>("AimLine");
    registry.add<HitFlash>("HitFlash");
    registry.add<HitGlow>("HitGlow");
    registry.add<HealthReadout>("HealthReadout");
}

}  // namespace ta
