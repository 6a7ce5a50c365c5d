#pragma once
// The random route of a roaming walker: points at height 1 in a square around where it stands,
// clear of every collider and in plain view of it.
#include <vector>

#include "platform/core/component.h"

namespace ta {

/// Draws per point before a roamer gives up on it.
inline constexpr int kWayPointDraws = 200;

/// Fills `points` in order. Each is drawn uniformly from the square of half-width `halfWidth`
/// around `from` at height 1.0 and kept when no collider but walkable ground overlaps the sphere of 1.5
/// around it,
/// it lies more than 3.0 from `from`, and a ray from `from` towards it, half a unit up, meets
/// nothing (layer 2 aside). A point that finds no place within kWayPointDraws draws becomes
/// `from` itself, so the roamer waits there instead of hanging the game; false when that
/// happened.
bool createWayPoints(Component& roamer, Vec3 from, float halfWidth, std::vector<Vec3>& points);

}  // namespace ta
