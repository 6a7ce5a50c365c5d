#pragma once
// The return of a broken or killed object to its home: it waits out of sight, then grows back
// to its size at the place and rotation it was created with.
#include "platform/core/component.h"

namespace ta {

/// Where an object waits, out of sight and out of reach, until it comes back.
inline constexpr Vec3 kHiddenPosition{-100, -100, -100};

/// Moves the object out of sight at scale 0.
void hideAway(SceneObject& object);

/// One frame of growing back: the scale eases towards `scale` by 3 × `deltaTime` while the object
/// is pinned at `position` and `rotation`. True on the frame it has come within 0.1 of its size,
/// which is then set exactly.
bool growBack(SceneObject& object, Vec3 position, Quat rotation, Vec3 scale, float deltaTime);

}  // namespace ta
