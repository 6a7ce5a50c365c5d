#pragma once
// Picking: which collider lies under a point of the screen.
#include <optional>

#include "platform/core/component.h"
#include "platform/physics/collision.h"

namespace ta {

/// Casts the ray from the main camera through a screen point (pixels from the bottom-left
/// corner) against the colliders on the layers of `layerMask`, up to `maxDistance`. Nothing when
/// the scene has no main camera or no physics.
std::optional<RaycastHit> pointerRaycast(Scene& scene, Vec2 screen, float maxDistance, int layerMask);

}  // namespace ta
