#pragma once

namespace ta {

/// Registers the animation component and its assets.
void registerAnimTypes();

}  // namespace ta
