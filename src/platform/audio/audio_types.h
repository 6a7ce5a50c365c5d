#pragma once

namespace ta {

/// Registers the sound's component and asset types with the describe-registry.
void registerAudioTypes();

}  // namespace ta
