#pragma once
#include <algorithm>

namespace ta::shot {

/// A drag of this length or less fires nothing.
constexpr float kShortestShot = 2.0f;
constexpr float kKoefFiring = 3.0f;
/// Drags longer than this fire no faster.
constexpr float kMaxPull = 5.0f;

/// Whether a drag of `drag` units launches a rocket.
constexpr bool fires(float drag) { return drag > kShortestShot; }
/// The rocket's launch speed for a drag of `drag` units.
constexpr float launchSpeed(float drag) { return kKoefFiring * std::min(drag, kMaxPull); }

}  // namespace ta::shot
