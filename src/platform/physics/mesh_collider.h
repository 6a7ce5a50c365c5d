#pragma once
#include <vector>

#include "platform/physics/collider.h"

namespace ta {

/// Static geometry given as triangles in the object's frame: `vertices` and three indices into
/// them per triangle in `triangles`. Wind each triangle so that (b - a) x (c - a) points out of
/// the solid: navigation walks on the faces that point up. On a rigid body it follows the body
/// as geometry of its own and adds nothing to the body's mass.
class MeshCollider : public Collider {
public:
    static void describe(Describe<MeshCollider>& d);

    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    /// The shape keeps only whole triangles whose indices are in range.
    ColliderShape shape() const override;
    /// Logs an error for triangles that name missing vertices (they are left out).
    void onEnable() override;
};

}  // namespace ta
