/*
 * Mirrors a loaded scene in a Detour crowd and a Bullet world and runs frames on the pair. The
 * constructor copies box colliders without a rigid body as statics, then adds a kinematic body per
 * NavAgent, then the tank's. Body i, its base offset and its sight range therefore belong to crowd
 * agent i, and the last body is the tank's. Each frame casts sight rays from the positions the
 * previous one left, moves the crowd, places the bodies and steps the world.
 */
#include "stress/bare_stress.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "enemies/mummy.h"
#include "nav/plain_crowd.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace ta::bench {

namespace {
constexpr float kStep = 0.02f;
btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

struct BareStress::Impl {
    explicit Impl(Engine& engine) : crowd(engine) {}
    PlainCrowd crowd;
    std::vector<float> baseOffsets, sights;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    /// Where each body's shape sits in its object's frame; the tank's last.
    std::vector<btTransform> offsets;
    float accumulated = 0;

    /// A kinematic body of `o`'s collider, as a direct user of Bullet would place it: the shape
    /// at the collider's centre, no compound.
    void addMover(SceneObject& o, Vec3 at, int group, int mask) {
        BulletShape shape = makeBulletShape(o.get<Collider>()->shape());
        shapes.push_back(std::move(shape.shape));
        offsets.push_back(shape.offset);
        // No mass and no motion state: the body is moved by writing its transform, as place does,
        // and forces do not act on it.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)) * shape.offset);
        world.addRigidBody(body.get(), group, mask);
        bodies.push_back(std::move(body));
    }
    void place(size_t i, Vec3 at) {
        btTransform t = btTransform(btQuaternion::getIdentity(), bt(at)) * offsets[i];
        btRigidBody& body = *bodies[i];
        // Rotation is fixed at identity, so comparing origins is enough; a body that has not moved
        // is left alone and not woken.
        if (body.getWorldTransform().getOrigin() == t.getOrigin()) return;
        body.setWorldTransform(t);
        body.activate(true);
    }

    ~Impl() {
        // The world holds raw pointers, and the bodies and statics are destroyed before it, so
        // both are taken out here first.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

BareStress::BareStress(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    Impl& m = *impl_;
    Scene& scene = engine.scene();
    // The layers the scene keeps apart, as a direct user of Bullet would set its masks.
    const LayerCollisions& layers = engine.service<Physics>()->layerCollisions();
    auto groupOf = [](int layer) { return 1 << layer; };
    // The bits of the ignored layers are inverted: if a layer ignores only layer 2, ignores is 4
    // and every other bit stays set.
    auto maskOf = [&](int layer) { return ~static_cast<int>(layers.ignores[layer]); };
    for (BoxCollider* c : scene.findObjectsOfType<BoxCollider>()) {
        if (c->attachedRigidBody()) continue;
        SceneObject& o = c->object();
        Vec3 half = o.worldScale() * c->size * 0.5f;
        m.shapes.push_back(std::make_unique<btBoxShape>(bt(half)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(m.shapes.back().get());
        Quat q = o.rotation();
        object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(o.position())));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->forceActivationState(ISLAND_SLEEPING);
        m.world.addCollisionObject(object.get(), groupOf(o.layer()), maskOf(o.layer()));
        m.statics.push_back(std::move(object));
    }

    // The crowd holds the agents in this same order.
    for (NavAgent* a : scene.findObjectsOfType<NavAgent>()) {
        SceneObject& o = a->object();
        m.baseOffsets.push_back(a->baseOffset);
        m.sights.push_back(static_cast<float>(o.get<mummy>()->distAtack));
        m.addMover(o, o.position(), groupOf(o.layer()), maskOf(o.layer()));
    }
    SceneObject& tank = *scene.findWithTag("Player");
    m.addMover(tank, tank.position(), groupOf(tank.layer()), maskOf(tank.layer()));
}

BareStress::~BareStress() = default;

int BareStress::frame(Vec3 tank, float dt) {
    Impl& m = *impl_;
    const std::vector<Vec3>& positions = m.crowd.positions();
    int rays = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 eye = positions[i] + Vec3(0, m.baseOffsets[i], 0);
        if (glm::distance(eye, tank) >= m.sights[i]) continue;
        Vec3 view = tank - eye;
        // The height difference is replaced by a fixed rise before normalising. With a flat offset
        // of (3, 4) and a sight of 10 the length is about 5.02, so the ray ends about 1 above the
        // eye.
        view.y = 0.5f;
        btVector3 from = bt(eye), to = bt(eye + normalized(view) * m.sights[i]);
        btCollisionWorld::ClosestRayResultCallback sight(from, to);
        // With all group bits set, an object whose mask shuts out some layers can still be hit by
        // the ray.
        sight.m_collisionFilterGroup = Physics::kAllLayers;
        sight.m_collisionFilterMask = Physics::kDefaultRaycastLayers;
        m.world.rayTest(from, to, sight);
        benchmark::DoNotOptimize(sight.m_collisionObject);
        ++rays;
    }
    m.crowd.frame(tank, dt);
    for (size_t i = 0; i < positions.size(); ++i) m.place(i, positions[i] + Vec3(0, m.baseOffsets[i], 0));
    m.place(m.bodies.size() - 1, tank);
    // At 1/60 s a frame the first call takes no step and each of the next five takes one: 5 steps
    // of 0.02 in 6 frames. The small tolerance lets the sixth count despite rounding, and 0
    // substeps makes Bullet advance by exactly the time given.
    for (m.accumulated += dt; m.accumulated >= kStep - 1e-6f; m.accumulated -= kStep) m.world.stepSimulation(kStep, 0);
    benchmark::ClobberMemory();
    return rays;
}

void BareStress::removeAll() {
    Impl& m = *impl_;
    m.crowd.removeAll();
    for (auto& b : m.bodies) m.world.removeRigidBody(b.get());
    // Emptying the list also keeps the destructor from removing the same bodies a second time.
    m.bodies.clear();
}

}  // namespace ta::bench
