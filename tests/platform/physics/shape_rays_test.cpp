// The closed-form ray tests against Bullet's own, in a world that holds one of each shape they
// take and a mesh they leave to Bullet.
#include "platform/physics/shape_rays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <random>
#include <vector>

namespace {

using ta::castRay;

struct Hit {
    const btCollisionObject* object = nullptr;
    int child = -1;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

Hit hitOf(const ta::NearestHit& c) {
    return c.hasHit() ? Hit{c.m_collisionObject, c.childIndex, c.m_closestHitFraction, c.m_hitNormalWorld} : Hit{};
}

/// How far `p`, in the shape's frame, lies outside a box, sphere or capsule (negative inside).
btScalar outside(const btCollisionShape& shape, btVector3 p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 q = p.absolute() - static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 out(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
            return out.length() + std::min(q[q.maxAxis()], btScalar(0));
        }
        case SPHERE_SHAPE_PROXYTYPE: return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 onAxis(0, 0, 0);
            onAxis[capsule.getUpAxis()] = std::clamp(p[capsule.getUpAxis()], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (p - onAxis).length() - capsule.getRadius();
        }
        default: ADD_FAILURE() << "no such shape here"; return 0;
    }
}

btTransform placed(btVector3 at, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
    return btTransform(btQuaternion(axis.normalized(), angle), at);
}

class ShapeRays : public ::testing::Test {
protected:
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btTriangleMesh triangles;

    void SetUp() override {
        // Bullet rounds a box's corners by its margin; a thin one keeps the two tests' boxes alike.
        auto box = std::make_unique<btBoxShape>(btVector3(1.5f, 0.5f, 1));
        box->setMargin(0.001f);
        add(std::move(box), placed({0, 0, 0}, {1, 1, 0}, 0.6f));
        add(std::make_unique<btSphereShape>(0.8f), placed({5, 0, 0}));
        add(std::make_unique<btCapsuleShape>(0.4f, 1.2f), placed({-5, 0, 0}, {0, 0, 1}, 0.3f));
        add(std::make_unique<btCapsuleShapeX>(0.3f, 1), placed({0, 0, 5}));
        add(std::make_unique<btCapsuleShapeZ>(0.5f, 0.5f), placed({0, 0, -5}, {1, 0, 0}, 0.4f));
        // A compound of a body's kind: a capsule off its centre and a turned box on top.
        auto compound = std::make_unique<btCompoundShape>();
        shapes.push_back(std::make_unique<btCapsuleShape>(0.35f, 0.6f));
        compound->addChildShape(placed({0, 0.65f, 0}), shapes.back().get());
        auto lid = std::make_unique<btBoxShape>(btVector3(0.3f, 0.1f, 0.6f));
        lid->setMargin(0.001f);
        shapes.push_back(std::move(lid));
        compound->addChildShape(placed({0, 1.5f, 0.2f}, {0, 1, 0}, 0.8f), shapes.back().get());
        add(std::move(compound), placed({5, 0, 5}, {0, 1, 0}, 1.1f));
        // A ramp of two triangles, which goes to Bullet's own test.
        triangles.addTriangle({-1, 0, -1}, {1, 0, -1}, {1, 1, 1});
        triangles.addTriangle({-1, 0, -1}, {1, 1, 1}, {-1, 1, 1});
        add(std::make_unique<btBvhTriangleMeshShape>(&triangles, true), placed({-5, 0, 5}));
        // A crate standing square to the axes, which rays along them may pass just beside.
        add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), placed({-5, 0, -5}));
    }

    void add(std::unique_ptr<btCollisionShape> shape, const btTransform& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(at);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    Hit ours(btVector3 from, btVector3 to) {
        ta::NearestHit c(from, to);
        castRay(world, from, to, c);
        return hitOf(c);
    }
    /// The shape a hit met and where that shape stands (a compound's child); null for the mesh.
    std::pair<const btCollisionShape*, btTransform> shapeOf(const Hit& hit) {
        const btCollisionShape* shape = hit.object->getCollisionShape();
        btTransform frame = hit.object->getWorldTransform();
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) return {nullptr, frame};
        if (auto* compound = dynamic_cast<const btCompoundShape*>(shape)) {
            frame = frame * compound->getChildTransform(hit.child);
            shape = compound->getChildShape(hit.child);
        }
        return {shape, frame};
    }
    Hit bullets(btVector3 from, btVector3 to) {
        ta::NearestHit c(from, to);
        world.rayTest(from, to, c);
        return hitOf(c);
    }
};

TEST_F(ShapeRays, MeetWhatBulletMeetsWhereBulletMeetsIt) {
    world.updateAabbs();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto somewhere = [&](float spread) { return btVector3(unit(rng), unit(rng), unit(rng)) * spread; };
    // Each ray is aimed at the middle of a shape (the compound's capsule), so that none grazes
    // the one it is aimed at: Bullet's walk stops within a hundredth of a surface and may take a
    // ray that passes that close for a hit.
    const btVector3 compoundCapsule = placed({5, 0, 5}, {0, 1, 0}, 1.1f)(btVector3(0, 0.65f, 0));
    int hits = 0, grazes = 0;
    for (int i = 0; i < 2000; ++i) {
        size_t target = i % objects.size();
        btVector3 middle = target == 5 ? compoundCapsule : objects[target]->getWorldTransform().getOrigin();
        btVector3 from = somewhere(9), at = middle + somewhere(0.2f);
        // Some rays end short of their shape, some just past it, some far past it.
        btVector3 to = from + (at - from) * (i % 3 == 0 ? 20.0f : i % 3 == 1 ? 1.5f : 0.6f);
        Hit a = ours(from, to), b = bullets(from, to);
        SCOPED_TRACE(testing::Message() << "ray " << i);
        if (a.object != b.object) {
            // Only where Bullet took a ray that passes a shape within its stopping distance for
            // a hit on it: the exact ray comes that close and no closer.
            ASSERT_TRUE(b.object && b.fraction < a.fraction);
            ++grazes;
            auto [shape, frame] = shapeOf(b);
            ASSERT_TRUE(shape);
            btScalar nearest = 1e9f;
            for (btScalar f = b.fraction - 0.05f; f < b.fraction + 0.05f; f += 1e-4f)
                nearest = std::min(nearest, outside(*shape, frame.invXform(from.lerp(to, f))));
            EXPECT_GE(nearest, 0);
            EXPECT_LT(nearest, 0.03f);
            continue;
        }
        if (!a.object) continue;
        ++hits;
        EXPECT_EQ(a.child, b.child);
        btScalar length = (to - from).length();
        EXPECT_NEAR(a.fraction * length, b.fraction * length, 0.05f);
        // Ours is met exactly: on the surface, with the surface's own normal where it has one.
        auto [shape, frame] = shapeOf(a);
        if (!shape) continue;
        btVector3 point = frame.invXform(from.lerp(to, a.fraction));
        EXPECT_NEAR(outside(*shape, point), 0, 1e-4f * std::max(btScalar(1), length / 10));
        btVector3 slope;
        const btScalar step = 1e-3f;
        for (int axis = 0; axis < 3; ++axis) {
            btVector3 d(0, 0, 0);
            d[axis] = step;
            slope[axis] = (outside(*shape, point + d) - outside(*shape, point - d)) / (2 * step);
        }
        if (slope.length() > 0.99f) {
            EXPECT_GT((frame.getBasis() * slope.normalized()).dot(a.normal), 0.999f);
        }
    }
    EXPECT_GT(hits, 1000);
    EXPECT_LT(grazes, 20);
}

TEST_F(ShapeRays, RaysFromInsideAShapeDoNotMeetItButMeetTheNextOne) {
    world.updateAabbs();
    for (size_t i = 0; i < 6; ++i) {
        btVector3 inside = objects[i]->getWorldTransform().getOrigin() + btVector3(0, 0.01f, 0);
        if (i == 5) inside += btVector3(0, 0.65f, 0);  // the compound's capsule
        btVector3 past = inside + (btVector3(0, 0, 0) - inside).normalized() * 30 + btVector3(0, 0.02f, 0);
        if (i == 0) past = inside + btVector3(30, 0, 0);  // from the box out to the sphere
        Hit a = ours(inside, past), b = bullets(inside, past);
        SCOPED_TRACE(i);
        EXPECT_NE(a.object, objects[i].get());
        EXPECT_EQ(a.object, b.object);
        if (a.object) {
            EXPECT_NEAR(a.fraction * 30, b.fraction * 30, 0.05f);
        }
    }
    // Along a capsule's axis, from its middle out through one end: it is left, not met.
    const btCollisionObject& capsule = *objects[2];
    btVector3 axis = capsule.getWorldTransform().getBasis().getColumn(1);
    btVector3 middle = capsule.getWorldTransform().getOrigin();
    EXPECT_EQ(ours(middle, middle + axis * 3).object, nullptr);
    EXPECT_EQ(ours(middle, middle - axis * 3).object, nullptr);
    // From a touch above the crate's top, down through it, and from its foot out and up.
    EXPECT_EQ(ours({-5, 0.505f, -5}, {-5, -3, -5}).object, bullets({-5, 0.505f, -5}, {-5, -3, -5}).object);
    EXPECT_EQ(ours({-5, 0.505f, -5}, {-5, -3, -5}).object, nullptr);
    EXPECT_EQ(ours({-5, -0.5f, -5.2f}, {-5, 3, -9}).object, nullptr);
}

TEST_F(ShapeRays, StopAtTheEndOfTheRayAndSayWhichChildWasMet) {
    world.updateAabbs();
    // The compound stands at (5, 0, 5); a ray from above meets its box lid, one from the side its capsule.
    Hit lid = ours({5, 10, 5}, {5, -10, 5});
    ASSERT_EQ(lid.object, objects[5].get());
    EXPECT_EQ(lid.child, 1);
    EXPECT_NEAR(lid.fraction * 20, 10 - 1.6f, 1e-4f);
    EXPECT_NEAR(lid.normal.y(), 1, 1e-5f);
    Hit side = ours({5, 0.65f, 0}, {5, 0.65f, 10});
    ASSERT_EQ(side.object, objects[5].get());
    EXPECT_EQ(side.child, 0);
    EXPECT_NEAR(side.fraction * 10, 5 - 0.35f, 1e-4f);
    // Along the crate's top face, just above it and just below it.
    EXPECT_EQ(ours({-8, 0.51f, -5}, {-2, 0.51f, -5}).object, nullptr);
    Hit crate = ours({-8, 0.49f, -5}, {-2, 0.49f, -5});
    EXPECT_EQ(crate.object, objects[7].get());
    EXPECT_NEAR(crate.fraction * 6, 2.5f, 1e-4f);
    EXPECT_NEAR(crate.normal.x(), -1, 1e-5f);
    // Short of the sphere: nothing.
    EXPECT_EQ(ours({5, 0, -5}, {5, 0, -0.9f}).object, nullptr);
    EXPECT_EQ(ours({5, 0, -5}, {5, 0, -0.7f}).object, objects[1].get());
}

}  // namespace
