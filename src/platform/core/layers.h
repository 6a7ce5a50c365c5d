#pragma once
// The layers with a meaning of their own. An object's layer (0 to 31) is also its collision
// group; masks have one bit per layer.

namespace ta {

/// Ray casts and overlap queries skip this layer unless a mask asks for it.
constexpr int kIgnoreRaycastLayer = 2;
/// Interface objects: widgets, panels, controls.
constexpr int kInterfaceLayer = 5;
/// What the pointer rays of the tank and the follow camera hit by default: the ground.
constexpr int kPointerLayer = 8;
constexpr int kDefaultPointerLayerMask = 1 << kPointerLayer;

}  // namespace ta
