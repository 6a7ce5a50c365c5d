#pragma once
// What a level shows when an enemy or a prop breaks: the shared explosion and flying debris.
#include "platform/core/component.h"

namespace ta {

/// Copies the level's "Explosion1" object to the point `height` units up `object`'s own up axis,
/// with its rotation, plays it and removes the copy a second later. A level without that object
/// shows no explosion and logs a warning.
void playExplosion(SceneObject& object, float height);

/// Copies the debris template at the placement of `broken`; every direct child that carries a
/// rigid body is let go of the copy, falls, is pushed once with 300 × (the direction from
/// `player` to `broken`, plus half a unit up; only the lift without a player) and disappears
/// 1.5 s later. The copy itself and the pieces without a body stay.
void burstDebris(const SceneObject& debrisTemplate, const SceneObject& broken, const SceneObject* player);

}  // namespace ta
