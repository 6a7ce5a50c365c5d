#pragma once
// The random route of a roaming walker: four points at height 1 in a square around where it
// stands, in plain view of it and clear of every collider.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace ta {

/// Fills `points` in order. Each is drawn uniformly from the square of half-width `halfWidth`
/// around `from` at height 1.0, and kept when it lies more than 3.0 from `from`, a ray from
/// `from` towards it, half a unit up, meets nothing (layer 2 aside), and no collider overlaps
/// the sphere of 1.5 around it.
///
/// A crowded spot, or a square too small to leave 3 units, would draw for ever: after 100 draws
/// for one point it settles for the last candidate that was far enough, in plain view and clear
/// of every collider but a walkable floor within 1.5, or, with none, for `from`, so that the
/// walker waits there instead of walking into a wall. Then it logs the warning "`who`: no way
/// point clear of colliders within R after 100 draws; it roams to points clear of all but the
/// floor, or waits where it stands".
void createWayPoints(Component& roamer, Vec3 from, float halfWidth, std::vector<Vec3>& points, const std::string& who);

}  // namespace ta
