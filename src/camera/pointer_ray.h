#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/physics/collision.h"

namespace ta {

/// Casts the ray from the main camera through the pointer's screen position against `layerMask`,
/// up to `maxDistance`. Nothing when the scene has no main camera.
std::optional<RaycastHit> pointerRaycast(Scene& scene, Vec2 screen, float maxDistance, int layerMask);

}  // namespace ta
