#pragma once
// Habits the walking enemies share.
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"

namespace ta {

/// Turns a walker along its normalized velocity, or, while it stands (a velocity shorter than
/// 0.00001), towards `target`; world up, and the height of the look is kept, so it leans
/// towards a target above or below it.
void faceTravel(SceneObject& walker, Vec3 velocity, Vec3 target);

/// The walker's own animation controller; without one the error line "No animator component
/// found." is logged and the walker goes on without animation.
AnimationController* ownAnimator(SceneObject& walker);

/// The line a walker writes when its harm is switched on or off: "setDanger=True" or
/// "setDanger=False".
void logSetDanger(bool danger);

}  // namespace ta
