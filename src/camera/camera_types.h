#pragma once

namespace ta {

/// Registers the follow cameras with the describe-registry.
void registerCameraTypes();

}  // namespace ta
