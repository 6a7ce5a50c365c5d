/*
 * Adds the pickup components to the shared type registry, each under the string name paired with
 * its class here.
 */
#include "pickups/pickup_types.h"

#include "pickups/heart.h"
#include "pickups/pickup_spin.h"
#include "pickups/skills.h"
#include "pickups/star.h"

namespace ta {

void registerPickupTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<heart>("heart");
    registry.add<star>("star");
    registry.add<skills>("skills");
    registry.add<PickupSpin>("PickupSpin");
}

}  // namespace ta
