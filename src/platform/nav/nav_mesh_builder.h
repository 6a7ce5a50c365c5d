#pragma once
// Recast's build of a single-tile navigation mesh. Internal to the navigation library.
#include <vector>

#include "platform/nav/nav_geometry.h"

namespace ta {

/// The bytes of a Detour navigation mesh tile built from `geometry`; empty when nothing in it
/// can be walked on.
std::vector<unsigned char> buildNavMeshData(const NavGeometry& geometry, const NavSettings& settings);

}  // namespace ta
