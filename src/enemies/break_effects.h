#pragma once
// What a level shows when an enemy or a prop breaks: the shared explosion and flying debris.
#include "platform/core/component.h"

namespace ta {

/// Copies the level's "Explosion1" object to the point `height` units up `object`'s own up axis,
/// with its rotation, plays it and removes the copy a second later. A level without that object
/// shows no explosion and logs a warning.
void playExplosion(SceneObject& object, float height);

/// Copies the debris template at a placement; every direct child that carries a rigid body is
/// let go of the copy, falls, is pushed once with `force` and disappears 1.5 s later. The copy
/// itself and the pieces without a body stay.
void burstDebris(const SceneObject& debrisTemplate, Vec3 position, Quat rotation, Vec3 force);

/// The push that flings debris away from the player and upwards: 300 × (the direction from
/// `from` to `object`, plus half a unit up).
Vec3 blastForce(Vec3 from, Vec3 object);

/// Bursts the debris at the placement of `broken`, flung away from the tank (straight up when
/// there is no tank).
void burstDebrisAwayFromPlayer(const SceneObject& debrisTemplate, const SceneObject& broken);

}  // namespace ta
