#pragma once
// The static geometry a navigation mesh is built from. Internal to the navigation library.
#include <cstdint>
#include <vector>

#include "platform/nav/nav_settings.h"
#include "platform/physics/collider_shape.h"

namespace ta {

class Scene;
class SceneObject;

struct NavGeometry {
    /// x, y, z of every vertex, world space.
    std::vector<float> vertices;
    /// Three vertex indices per triangle: those of walkable colliders, and those cut out.
    std::vector<int> walkable;
    std::vector<int> obstacles;

    /// Adds a collider's shape placed by its object (spheres and capsules as their boxes).
    void add(const ColliderShape& shape, const SceneObject& object, bool walkable);
    /// Identifies this geometry built with `settings`: equal inputs give equal hashes.
    uint64_t hash(const NavSettings& settings) const;
};

/// The scene's static colliders: active, solid, without a rigid body and not carried by an agent.
NavGeometry gatherNavGeometry(const Scene& scene);

}  // namespace ta
