#pragma once
// Recast's build of a single-tile navigation mesh. Internal to the navigation library.
#include <vector>

#include "platform/nav/nav_geometry.h"

namespace ta {

/// Polygon flags: ground to walk on, and ground a standing obstacle takes.
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned short kBlockedFlag = 2;
/// The area of the polygons under an obstacle's carve.
constexpr unsigned char kCarveArea = 1;

/// The bytes of a Detour navigation mesh tile built from `geometry`; empty when nothing in it
/// can be walked on. The ground under each carve is kept in polygons of its own (area
/// kCarveArea), which the service blocks while the carve's obstacle stands.
std::vector<unsigned char> buildNavMeshData(const NavGeometry& geometry, const NavSettings& settings);

}  // namespace ta
