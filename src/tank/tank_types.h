#pragma once

namespace ta {

/// Registers the tank and its destination marker with the describe-registry.
void registerTankTypes();

}  // namespace ta
