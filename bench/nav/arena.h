#pragma once
// Scenes for the navigation benchmarks.
#include <string>

#include "platform/core/json.h"

namespace ta::bench {

/// A size x size floor marked walkable with `walls` blocks scattered over it (seeded), and
/// `agents` objects with a NavAgent and a chaser, standing clear of the walls.
Json arenaScene(float size, int walls, int agents, bool avoidance);

}  // namespace ta::bench
