#pragma once
// The static geometry a navigation mesh is built from. Internal to the navigation library.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/nav/nav_settings.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"

namespace ta {

class Scene;
class SceneObject;

/// The ground a standing obstacle takes from the mesh: a convex outline, already widened by the
/// agent radius, and the heights of the ground it covers.
struct NavCarve {
    Ref<Collider> collider;
    Vec3 standsAt{0};
    /// x, z of each corner, in order around the outline.
    std::vector<float> outline;
    float bottom = 0, top = 0;
    /// Whether the object stood where it was cut, at full size, as of its transform version.
    std::uint64_t checkedVersion = ~std::uint64_t{0};
    bool inPlace = false;
};

struct NavGeometry {
    /// x, y, z of every vertex, world space.
    std::vector<float> vertices;
    /// Three vertex indices per triangle: those of walkable colliders, and those cut out.
    std::vector<int> walkable;
    std::vector<int> obstacles;
    /// The colliders of objects marked NavObstacle: cut out while they stand.
    std::vector<NavCarve> carves;

    /// Adds a collider's shape placed by its object (spheres and capsules as their boxes).
    void add(const ColliderShape& shape, const SceneObject& object, bool walkable);
    /// Identifies this geometry built with `settings`: equal inputs give equal hashes.
    uint64_t hash(const NavSettings& settings) const;
};

/// The scene's static colliders: active, solid, without a rigid body and not carried by an agent;
/// those of NavObstacle objects as carves sized for `settings`.
NavGeometry gatherNavGeometry(const Scene& scene, const NavSettings& settings = {});
/// True while a carve's collider stands where it stood when the mesh was built (worked out again
/// only after its transform changed).
bool carveStands(NavCarve& carve);

}  // namespace ta
