#pragma once
// A rocket leaves the tank ahead of its turret. An enemy standing closer than that, or around
// the point where the rocket appears, would be flown past or left behind: the way from the
// turret to that point is swept at the launch, and the rocket starts where the sweep meets
// something solid.
#include <optional>

#include "platform/core/math.h"

namespace ta {

class Physics;
class SceneObject;

/// The first point between `from` and `to` where a solid collider lies, other than those of
/// `shooter` and its children; nothing when the way is clear.
std::optional<Vec3> launchObstruction(Physics& physics, const SceneObject& shooter, Vec3 from, Vec3 to);

}  // namespace ta
