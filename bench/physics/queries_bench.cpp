// Ray casts and sphere overlaps through the physics service against the same queries made on a
// bare Bullet world holding the same shapes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace ta {
namespace {

constexpr int kColliders = 1000;
constexpr int kQueries = 10000;

/// 1,000 boxes and spheres scattered over a 100 x 100 field, and 10,000 queries into it.
struct Field {
    // Loads the scene through the engine first, then reads the finished colliders back to fill the
    // bare world, so both sides hold the same placements. The fixed seed makes the field and the
    // queries repeat from run to run.
    Field() : engine(EngineConfig{}) {
        registerPhysicsTypes();
        physics = &engine.addService(std::make_unique<Physics>());
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-50, 50), up(0, 3), size(0.5f, 3);
        Json objects = Json::array();
        for (int i = 0; i < kColliders; ++i) {
            // Odd numbers become boxes and even ones spheres, so with layer i % 4 the boxes fall
            // on layers 1 and 3 and the spheres on 0 and 2. Halving the drawn size gives radii
            // from 0.25 to 1.5, so diameters span the same range as the box edges.
            Json c = i % 2 ? Json{{"type", "BoxCollider"}, {"size", {size(rng), size(rng), size(rng)}}}
                           : Json{{"type", "SphereCollider"}, {"radius", size(rng) * 0.5f}};
            objects.push_back({{"name", "c" + std::to_string(i)}, {"layer", i % 4},
                               {"position", {across(rng), up(rng), across(rng)}}, {"components", {c}}});
        }
        engine.loadSceneFromJson(Json{{"objects", objects}}, "Field", "field");
        for (int i = 0; i < kQueries; ++i) {
            Vec3 origin(across(rng), 1, across(rng));
            // Before normalising, the height part stays within 1.5 of level while the other two
            // reach 50, so rays tend to run nearly flat through the band of colliders.
            Vec3 direction = normalized(Vec3(across(rng), up(rng) - 1.5f, across(rng)));
            rays.push_back({origin, direction});
            centres.push_back(Vec3(across(rng), up(rng), across(rng)));
        }
        // The bare world: the same shapes where the service put them.
        for (Collider* c : engine.scene().findObjectsOfType<Collider>()) {
            BulletShape shape = makeBulletShape(c->shape());
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.shape.get());
            const SceneObject& o = c->object();
            object->setWorldTransform(btTransform(toBullet(o.rotation()), toBullet(o.position())) * shape.offset);
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // The layer becomes one group bit, layer 3 giving 8, and the mask of -1 accepts any
            // group, which leaves the filtering to the query's own mask.
            bare.addCollisionObject(object.get(), 1 << o.layer(), -1);
            // The collision object keeps a raw pointer to its shape, so the shape has to stay
            // owned here for as long as the world is used.
            shapes.push_back(std::move(shape));
            bareObjects.push_back(std::move(object));
        }
        bare.updateAabbs();
    }
    ~Field() {
        // Members are destroyed in reverse order, which would end the objects before the world
        // that still points to them, so they are taken out first.
        for (auto& o : bareObjects) bare.removeCollisionObject(o.get());
    }

    Engine engine;
    Physics* physics;
    std::vector<Ray> rays;
    std::vector<Vec3> centres;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // Has to stay below the three members it takes pointers to, since members are constructed in
    // declaration order.
    btCollisionWorld bare{&dispatcher, &broadphase, &config};
    std::vector<BulletShape> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> bareObjects;
};

Field& field() {
    // Built on the first call and then shared, so the benchmarks query one field and its set-up
    // falls outside their timed loops.
    static Field f;
    return f;
}

constexpr float kRayLength = 50;
constexpr float kRadius = 5;

void BM_RaycastService(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        for (const Ray& ray : f.rays) benchmark::DoNotOptimize(f.physics->raycast(ray, kRayLength));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_RaycastService)->Unit(benchmark::kMillisecond);

void BM_RaycastBareBullet(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        for (const Ray& ray : f.rays) {
            btVector3 from = toBullet(ray.origin), to = toBullet(ray.point(kRayLength));
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            result.m_collisionFilterMask = Physics::kDefaultRaycastLayers;
            f.bare.rayTest(from, to, result);
            benchmark::DoNotOptimize(result.m_collisionObject);
        }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_RaycastBareBullet)->Unit(benchmark::kMillisecond);

void BM_OverlapSphereService(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        for (Vec3 c : f.centres) benchmark::DoNotOptimize(f.physics->overlapSphere(c, kRadius));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapSphereService)->Unit(benchmark::kMillisecond);

struct Collect : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> found;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points with a positive distance, where the shapes are near but
        // apart; only touching or overlapping ones count.
        if (p.getDistance() <= 0) found.push_back(b->getCollisionObject());
        return 0;
    }
};

void BM_OverlapSphereBareBullet(benchmark::State& state) {
    Field& f = field();
    btSphereShape sphere(kRadius);
    btCollisionObject probe;
    // The probe is not added to the world; contactTest takes it from outside, so one object can be
    // moved from centre to centre.
    probe.setCollisionShape(&sphere);
    for (auto _ : state)
        for (Vec3 c : f.centres) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(c)));
            Collect result;
            result.m_collisionFilterMask = Physics::kDefaultRaycastLayers;
            f.bare.contactTest(&probe, result);
            benchmark::DoNotOptimize(result.found);
        }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapSphereBareBullet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ta
