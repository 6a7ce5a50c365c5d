#pragma once
#include <functional>

#include "platform/core/component.h"

namespace ta {

class Collider;

/// How one kind of pickup swells before it vanishes.
struct PickupGrowth {
    /// Added to the scale factor at every step; the factor starts at 1.
    float factorStep;
    /// The growth ends once the factor reaches it.
    float endLimit;
    /// Game time between steps: short enough that a step lands in every frame.
    float stepWait;
};

/// True for a collider whose own object is the player's tank.
bool isPlayerCollider(const Collider& collider);

/// The swelling of a collected pickup: the spell cue, then the pickup's scale multiplied by a
/// growing factor, one step per wait, then the pickup removed and `afterRemoval` called.
/// The factor is a single-precision float on purpose: its rounding decides the last step.
Sequence growPickup(Component& pickup, PickupGrowth growth, std::function<void()> afterRemoval = nullptr);

}  // namespace ta
