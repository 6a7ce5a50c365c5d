#pragma once

namespace ta {

/// Registers the navigation agent with the describe-registry.
void registerNavTypes();

}  // namespace ta
