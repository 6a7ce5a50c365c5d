#pragma once

namespace ta {

/// Registers the level flow's components and the player record with the describe-registry.
void registerLevelFlowTypes();

}  // namespace ta
