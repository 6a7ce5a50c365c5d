#pragma once

namespace ta {

/// Registers the video player and the clip asset type.
void registerVideoTypes();

}  // namespace ta
