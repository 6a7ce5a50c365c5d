#pragma once
// Bullet shapes built from collider geometry. Internal to the physics library.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/collider_shape.h"

namespace ta {

/// A shape and whatever it points into (a mesh keeps its triangles alongside).
struct BulletShape {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    /// Where the shape sits in its object's frame (the collider's centre).
    btTransform offset = btTransform::getIdentity();
};

/// Builds the shape of `s`; a mesh with no triangles gives no shape.
BulletShape makeBulletShape(const ColliderShape& s);

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace ta
