#pragma once

namespace ta {

/// Registers the interface's component types with the describe-registry.
void registerUiTypes();

}  // namespace ta
