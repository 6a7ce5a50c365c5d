#pragma once
#include "platform/core/component.h"

namespace ta {

/// Marks a placed object whose colliders cut the navigation mesh only while it stands: the cut
/// closes while the object is inactive, its collider disabled or its scale 0 (a prop broken or
/// hidden away), and opens again when it is back where it stood. Its colliders' footprints are
/// kept out of the mesh's own geometry, so that the cut can come and go without a rebuild.
class NavObstacle : public Component {
public:
    static void describe(Describe<NavObstacle>&) {}
};

}  // namespace ta
