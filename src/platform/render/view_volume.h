#pragma once
// The space a view-projection matrix shows: its six clip planes in world space, to leave out
// what cannot be seen before it reaches the GPU.
#include <array>

#include "platform/core/math.h"

namespace ta {

class ViewVolume {
public:
    /// The volume that `viewProjection` maps into GL's clip cube.
    explicit ViewVolume(const Mat4& viewProjection);
    /// False when the sphere lies wholly outside; true when any of it may be inside.
    bool mayContain(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // normalised; inside where dot(xyz, p) + w >= 0
};

}  // namespace ta
