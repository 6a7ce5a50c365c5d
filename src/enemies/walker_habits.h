#pragma once
// Habits the walking enemies share.
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"

namespace ta {

/// Turns a walker along its normalized velocity, or, while it stands (a velocity shorter than
/// 0.00001), towards `target`; world up, and the height of the look is kept, so it leans
/// towards a target above or below it.
void faceTravel(SceneObject& walker, Vec3 velocity, Vec3 target);

/// Whether a walker sees `target`: a ray from the walker towards it, lifted to a height of 0.5
/// over its length, of length `distAtack`, on every layer but 2, meets nothing, the walker
/// itself or an object tagged "Player". An empty line counts as a clear view however far the
/// target really is.
bool isInPlainView(Component& walker, const SceneObject& target, int distAtack);

/// The walker's own animation controller; without one the error line "No animator component
/// found." is logged and the walker goes on without animation.
AnimationController* ownAnimator(SceneObject& walker);

/// The line a walker writes when its harm is switched on or off: "setDanger=True" or
/// "setDanger=False".
void logSetDanger(bool danger);

}  // namespace ta
