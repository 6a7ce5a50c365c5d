#pragma once
// Ray casts through a Bullet world. Internal to the physics library.
//
// Bullet meets a ray with a convex shape by walking a simplex towards it, which for a long ray
// and a box takes a dozen steps; a level's rays then cost more than a tenth of its frame. Boxes,
// spheres and capsules, alone or as the children of a compound, are met here in closed form
// instead. Other shapes (meshes) still go to Bullet's own test.
#include <btBulletCollisionCommon.h>

namespace ta {

/// Keeps a ray's nearest hit and which child of a compound it met (-1 for a shape of its own):
/// Bullet reports the child as the triangle index of the hit.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int childIndex = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

/// As btCollisionWorld::rayTest: every object whose proxy the broadphase finds along the ray
/// from `from` to `to` and `callback` wants is tested, and a hit nearer than the callback's
/// closest so far is reported with its world normal. A compound's hit names its child as the
/// triangle index of its shape info. A ray that starts inside a shape, or within a hundredth of
/// it, does not meet that shape.
void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

}  // namespace ta
