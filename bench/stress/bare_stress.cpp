#include "stress/bare_stress.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "nav/plain_crowd.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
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
    std::vector<float> baseOffsets;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    float accumulated = 0;

    ~Impl() {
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
    std::vector<NavAgent*> navAgents = scene.findObjectsOfType<NavAgent>();
    for (NavAgent* a : navAgents) {
        SceneObject& o = a->object();
        m.baseOffsets.push_back(a->baseOffset);
        auto* box = o.get<BoxCollider>();
        m.shapes.push_back(std::make_unique<btBoxShape>(bt(o.worldScale() * box->size * 0.5f)));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, m.shapes.back().get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(o.position())));
        m.world.addRigidBody(body.get(), groupOf(o.layer()), maskOf(o.layer()));
        m.bodies.push_back(std::move(body));
    }
}

BareStress::~BareStress() = default;

void BareStress::frame(Vec3 target, float dt) {
    Impl& m = *impl_;
    m.crowd.frame(target, dt);
    const std::vector<Vec3>& positions = m.crowd.positions();
    for (size_t i = 0; i < positions.size(); ++i) {
        btVector3 at(positions[i].x, positions[i].y + m.baseOffsets[i], positions[i].z);
        btRigidBody& body = *m.bodies[i];
        if (body.getWorldTransform().getOrigin() != at) {
            body.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            body.activate(true);
        }
    }
    for (m.accumulated += dt; m.accumulated >= kStep - 1e-6f; m.accumulated -= kStep) m.world.stepSimulation(kStep, 0);
    benchmark::ClobberMemory();
}

void BareStress::removeAll() {
    Impl& m = *impl_;
    m.crowd.removeAll();
    for (auto& b : m.bodies) m.world.removeRigidBody(b.get());
    m.bodies.clear();
}

}  // namespace ta::bench
