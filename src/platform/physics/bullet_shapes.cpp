/*
 * Turns scaled collider geometry into Bullet shapes, with the collider's centre as a separate
 * offset. Boxes, spheres and capsules are raised to a smallest size, so a flat or zero-sized one
 * still gets a shape.
 */
#include "platform/physics/bullet_shapes.h"

#include <algorithm>

namespace ta {

namespace {

// Bullet keeps a collision margin inside box extents; tiny boxes need a smaller one.
constexpr float kDefaultMargin = 0.04f;
constexpr float kSmallest = 1e-4f;

std::unique_ptr<btCollisionShape> makeBox(Vec3 half) {
    half = glm::max(half, Vec3(kSmallest));
    auto box = std::make_unique<btBoxShape>(toBullet(half));
    // The margin is a quarter of the thinnest half extent, up to the default: 0.1 gives 0.025,
    // while 0.16 and above give 0.04.
    box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis) {
    radius = std::max(radius, kSmallest);
    // Bullet measures a capsule between its cap centres: height 2 with radius 0.5 gives 1, and a
    // height within the diameter gives 0, a ball.
    float between = std::max(0.0f, height - 2 * radius);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, between);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, between);
        default: return std::make_unique<btCapsuleShape>(radius, between);
    }
}

}  // namespace

BulletShape makeBulletShape(const ColliderShape& s) {
    BulletShape out;
    out.offset.setOrigin(toBullet(s.center));
    switch (s.kind) {
        case ColliderShape::Kind::Box: out.shape = makeBox(s.halfExtents); break;
        case ColliderShape::Kind::Sphere: out.shape = std::make_unique<btSphereShape>(std::max(s.radius, kSmallest)); break;
        case ColliderShape::Kind::Capsule: out.shape = makeCapsule(s.radius, s.height, s.axis); break;
        case ColliderShape::Kind::Mesh: {
            if (s.triangles.empty()) break;
            out.mesh = std::make_unique<btTriangleMesh>();
            // Leftover indices that complete no triangle are dropped.
            for (size_t i = 0; i + 2 < s.triangles.size(); i += 3)
                out.mesh->addTriangle(toBullet(s.vertices[s.triangles[i]]), toBullet(s.vertices[s.triangles[i + 1]]),
                                      toBullet(s.vertices[s.triangles[i + 2]]));
            // The shape points into the triangle mesh without copying it, so out.mesh must live at
            // least as long.
            out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            break;
        }
    }
    return out;
}

}  // namespace ta
