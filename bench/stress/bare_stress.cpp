#include "stress/bare_stress.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/nav/crowd_setup.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace ta::bench {

namespace {
constexpr float kStep = 0.02f;
btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

struct BareStress::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<int> agents;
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
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

BareStress::BareStress(Engine& engine) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    Scene& scene = engine.scene();
    NavSettings settings = engine.service<Navigation>()->settings();
    std::vector<unsigned char> data = buildNavMeshData(gatherNavGeometry(scene), settings);
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(copy, data.data(), data.size());
    m.mesh = dtAllocNavMesh();
    m.mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
    m.query = dtAllocNavMeshQuery();
    m.query->init(m.mesh, 2048);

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

    std::vector<NavAgent*> navAgents = scene.findObjectsOfType<NavAgent>();
    m.crowd = dtAllocCrowd();
    m.crowd->init(std::max<int>(1, static_cast<int>(navAgents.size())), crowdMaxAgentRadius(settings.agentRadius), m.mesh);
    configureCrowd(*m.crowd);
    for (NavAgent* a : navAgents) {
        SceneObject& o = a->object();
        dtCrowdAgentParams params = crowdAgentParams({a->radius, a->height, a->speed, a->acceleration, a->obstacleAvoidance});
        Vec3 p = o.position() - Vec3(0, a->baseOffset, 0);
        m.agents.push_back(m.crowd->addAgent(&p.x, &params));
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
    const float extents[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float on[3];
    m.query->findNearestPoly(&target.x, extents, &m.filter, &ref, on);
    for (int i : m.agents) m.crowd->requestMoveTarget(i, ref, on);
    m.crowd->update(dt, nullptr);
    for (size_t i = 0; i < m.agents.size(); ++i) {
        const dtCrowdAgent* ag = m.crowd->getAgent(m.agents[i]);
        btVector3 at(ag->npos[0], ag->npos[1] + m.baseOffsets[i], ag->npos[2]);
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
    for (int i : m.agents) m.crowd->removeAgent(i);
    for (auto& b : m.bodies) m.world.removeRigidBody(b.get());
    m.agents.clear();
    m.bodies.clear();
}

}  // namespace ta::bench
