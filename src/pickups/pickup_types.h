#pragma once

namespace ta {

/// Registers the hearts, the stars, the skills panel and the pickups' idle motion.
void registerPickupTypes();

}  // namespace ta
