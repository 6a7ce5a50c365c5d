// 500 woken mummies chase the tank around a level-sized arena (42 x 42, boundary walls and ten
// blocks): whole headless game frames with every service, side by side with the floor under
// them, a bare Detour crowd update and a bare Bullet step for the same agents and bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/platform_setup.h"
#include "nav/plain_crowd.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"

namespace ta {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kHalf = 20;
// At 1/60 s a frame, two seconds to get the chase going and then ten seconds timed.
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;

// The size is the full extent; PlainPhysics halves it for Bullet.
struct Block {
    Vec3 centre, size;
};
// Built once and read by both the engine's scene and the bare Bullet world, so that the two hold
// the same obstacles.
const std::vector<Block>& blocks() {
    static const std::vector<Block> list = [] {
        // The walls' inner faces lie at 20 on each side. The first two are 42 long and cover the
        // corners, the other two fit between them at 40. Their undersides are at 0.9 - 1.2 = -0.3,
        // the top of the ground.
        std::vector<Block> b = {{{0, 0.9f, kHalf + 0.5f}, {42, 2.4f, 1}},
                                {{0, 0.9f, -kHalf - 0.5f}, {42, 2.4f, 1}},
                                {{kHalf + 0.5f, 0.9f, 0}, {1, 2.4f, 40}},
                                {{-kHalf - 0.5f, 0.9f, 0}, {1, 2.4f, 40}}};
        // Ten blocks from x = -15 to 14.7, alternating between the rows z = -7 and z = 7.
        for (int i = 0; i < 10; ++i)
            b.push_back({{-15.0f + 3.3f * static_cast<float>(i), 0.5f, (i % 2 ? 7.0f : -7.0f)}, {2.2f, 1.6f, 2.2f}});
        return b;
    }();
    return list;
}

// Depends on the frame number alone, so both benchmarks see the same path: a circle of radius 12,
// about 0.048 units further each frame.
Vec3 tankAt(long frame) {
    float a = static_cast<float>(frame) * 0.004f;
    return {12 * std::cos(a), -0.3f, 12 * std::sin(a)};
}

// Both benchmarks start from this scene. Types are registered and services added before the load,
// since the scene names its components by type.
std::unique_ptr<Engine> loadArena(int mummies) {
    registerAllTypes();
    EngineConfig config;
    config.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    auto engine = std::make_unique<Engine>(config);
    addPlatformServices(*engine, PlatformOptions{});
    Json objects = Json::array();
    objects.push_back(
        {{"name", "Manager"}, {"components", {{{"type", "Manager"}, {"soundSkeleton", "sounds/skeleton.wav"}}}}});
    objects.push_back({{"name", "Ground"},
                       {"position", {0, -0.8f, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {42, 1, 42}}, {"walkable", true}}}}});
    for (size_t i = 0; i < blocks().size(); ++i) {
        const Block& b = blocks()[i];
        objects.push_back({{"name", "Block" + std::to_string(i)},
                           {"position", {b.centre.x, b.centre.y, b.centre.z}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {b.size.x, b.size.y, b.size.z}}}}}});
    }
    Vec3 tank = tankAt(0);
    // Kinematic and without gravity, because the benchmark sets its position itself every frame.
    objects.push_back({{"name", "Tank"},
                       {"tag", "Player"},
                       {"position", {tank.x, tank.y, tank.z}},
                       {"components",
                        {{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}},
                         {{"type", "BoxCollider"}, {"center", {0, 0.6f, 0}}, {"size", {1.8f, 1.2f, 2.5f}}}}}});
    // A grid of 25 x 20 over the arena, the rows between the blocks.
    for (int i = 0; i < mummies; ++i) {
        // Mummy 26, for example, is in column 1 of row 1: x = -16.5, z = -15.2.
        float x = -18.0f + 1.5f * static_cast<float>(i % 25);
        float z = -17.0f + 1.8f * static_cast<float>(i / 25);
        // Rows with |z| between 5.4 and 8.6 would touch the blocks. The shift is as wide as that
        // band, so it takes any such row out of it: z = -8 becomes -4.8.
        if (std::abs(std::abs(z) - 7.0f) < 1.6f) z += 3.2f;
        objects.push_back({{"prefab", "mummy"}, {"name", "Mummy" + std::to_string(i)}, {"position", {x, 0.2f, z}}});
    }
    // The agent limit follows the number of mummies, with 16 to spare.
    Json scene = {{"navigation", {{"agentRadius", 1.0}, {"maxAgents", mummies + 16}}}, {"objects", objects}};
    engine->loadSceneFromJson(scene, "Arena", "arena");
    // Waking needs the loaded objects, so it comes after the load; the name prefix given above
    // picks out the mummies.
    for (SceneObject* o : engine->scene().objects())
        if (o->name().starts_with("Mummy")) o->sendMessage("wakeUp");
    return engine;
}

void BM_MummiesChaseTheTank(benchmark::State& state) {
    auto engine = loadArena(static_cast<int>(state.range(0)));
    SceneObject* tank = engine->scene().find("Tank");
    long frame = 0;
    auto step = [&] {
        tank->setPosition(tankAt(frame++));
        engine->frame(kDt);
    };
    // The warm-up uses the same step, so timing begins with the tank already at frame 120 of its
    // path.
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
}

/// The same bodies in a bare Bullet world: the ground and blocks static, one kinematic capsule
/// per mummy and a kinematic box for the tank, placed where the crowd puts them.
class PlainPhysics {
public:
    explicit PlainPhysics(size_t mummies) : world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        addStatic({0, -0.8f, 0}, {42, 1, 42});
        for (const Block& b : blocks()) addStatic(b.centre, b.size);
        // One pass more than there are mummies: the last makes the tank's box, which step() then
        // finds at movers_.back().
        for (size_t i = 0; i <= mummies; ++i) {
            // The capsule is 0.96 + 2 x 0.42 = 1.8 high. The box takes half extents, matching the
            // tank's 1.8 x 1.2 x 2.5 collider in the scene.
            btCollisionShape* shape = i < mummies ? static_cast<btCollisionShape*>(new btCapsuleShape(0.42f, 0.96f))
                                                  : new btBoxShape({0.9f, 0.6f, 1.25f});
            shapes_.emplace_back(shape);
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // These bodies are moved by writing their transforms, so Bullet must not put them to
            // sleep for lack of velocity.
            body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get());
            movers_.push_back(std::move(body));
        }
    }
    // The world holds plain pointers and is destroyed after the body lists, so the bodies have to
    // leave it first.
    ~PlainPhysics() {
        for (auto& b : movers_) world_.removeRigidBody(b.get());
        for (auto& b : statics_) world_.removeRigidBody(b.get());
    }
    /// Places the mummies (the tank last) and steps once.
    void step(const std::vector<Vec3>& positions, Vec3 tank) {
        // Expects no more positions than the count given to the constructor. The 0.9 is half the
        // capsule's height and lifts its centre above the agent's position.
        for (size_t i = 0; i < positions.size(); ++i) place(*movers_[i], positions[i] + Vec3(0, 0.9f, 0));
        place(*movers_.back(), tank + Vec3(0, 0.6f, 0));
        // With zero substeps allowed, Bullet advances by exactly the time given, in one step; the
        // caller keeps the clock.
        world_.stepSimulation(0.02f, 0);
        // Reading the contact count gives the step a result that the compiler has to keep.
        int contacts = dispatcher_.getNumManifolds();
        benchmark::DoNotOptimize(contacts);
    }

private:
    void addStatic(Vec3 centre, Vec3 size) {
        shapes_.emplace_back(new btBoxShape({size.x / 2, size.y / 2, size.z / 2}));
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shapes_.back().get()));
        place(*body, centre);
        world_.addRigidBody(body.get());
        statics_.push_back(std::move(body));
    }
    static void place(btRigidBody& body, Vec3 p) {
        btTransform t;
        t.setIdentity();
        t.setOrigin({p.x, p.y, p.z});
        body.setWorldTransform(t);
    }

    // Declaration order matters: the world takes the addresses of the four members before it, so
    // they must be built earlier and destroyed later.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    // Declared before the bodies, which point to these shapes, so that the bodies are destroyed
    // first.
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_, movers_;
};

// The engine is loaded only to set up the crowd; its frames are never run here. What is timed is
// the crowd update plus the physics steps due.
void BM_MummiesFloor(benchmark::State& state) {
    auto engine = loadArena(static_cast<int>(state.range(0)));
    bench::PlainCrowd crowd(*engine);
    PlainPhysics physics(crowd.positions().size());
    long frame = 0;
    // Time not yet stepped, carried between frames: the first frame leaves 0.0167 and takes no
    // step, the second reaches 0.0333, takes one and leaves 0.0133.
    double backlog = 0;
    auto step = [&] {
        Vec3 tank = tankAt(frame++);
        crowd.frame(tank, kDt);
        // Physics steps at 0.02 s, so a 1/60 s frame holds one step five times out of six.
        for (backlog += kDt; backlog >= 0.02; backlog -= 0.02) physics.step(crowd.positions(), tank);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
}

// Same agent count, warm-up and number of frames as the next line, so that the two times can be
// compared directly.
BENCHMARK(BM_MummiesFloor)->Arg(500)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MummiesChaseTheTank)->Arg(500)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ta
