// 1,000 and 2,000 agents chasing one moving target on a 100 x 100 arena with 50 wall blocks:
// the navigation service in whole frames, side by side with a plain loop that drives the same
// agents through a bare Detour crowd built from the same mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "nav/arena.h"
#include "platform/core/component.h"
#include "platform/nav/crowd_setup.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_types.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace ta {
namespace {

constexpr float kArena = 100;
constexpr int kWalls = 50;
constexpr float kDt = 1.0f / 60;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 300;

/// Game code as a chasing enemy writes it: every frame, the target's position as destination.
class Chaser : public Component {
public:
    static void describe(Describe<Chaser>&) {}
    void onStart() override {
        agent = get<NavAgent>();
        target = scene().find("Target");
    }
    void onUpdate() override { agent->setDestination(target->position()); }

private:
    NavAgent* agent = nullptr;
    SceneObject* target = nullptr;
};

Vec3 targetAt(int frame) {
    float a = static_cast<float>(frame) * 0.01f;
    return {20 * std::cos(a), 0, 20 * std::sin(a)};
}

std::unique_ptr<Engine> loadArena(int agents, bool avoidance) {
    registerPhysicsTypes();
    registerNavTypes();
    TypeRegistry::instance().add<Chaser>("Chaser");
    auto engine = std::make_unique<Engine>(EngineConfig{});
    engine->addService(std::make_unique<Physics>());
    engine->addService(std::make_unique<Navigation>(*engine));
    engine->loadSceneFromJson(bench::arenaScene(kArena, kWalls, agents, avoidance), "Arena", "arena");
    return engine;
}

void BM_CrowdService(benchmark::State& state) {
    auto engine = loadArena(static_cast<int>(state.range(0)), state.range(1) != 0);
    SceneObject* target = engine->scene().find("Target");
    int frame = 0;
    auto step = [&] {
        target->setPosition(targetAt(frame++));
        engine->frame(kDt);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
    state.SetLabel(state.range(1) ? "avoidance" : "no avoidance");
}

/// The floor: the same mesh, crowd set-up and agents, driven straight through Detour.
class PlainCrowd {
public:
    PlainCrowd(int agents, bool avoidance) {
        auto engine = loadArena(agents, avoidance);
        NavSettings settings = engine->service<Navigation>()->settings();
        std::vector<unsigned char> data = buildNavMeshData(gatherNavGeometry(engine->scene()), settings);
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
        std::copy(data.begin(), data.end(), copy);
        mesh_ = dtAllocNavMesh();
        mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_, 2048);
        crowd_ = dtAllocCrowd();
        crowd_->init(agents, crowdMaxAgentRadius(settings.agentRadius), mesh_);
        configureCrowd(*crowd_);
        dtCrowdAgentParams params = crowdAgentParams({0.5f, 2, 3.5f, 8, avoidance});
        for (NavAgent* a : engine->scene().findObjectsOfType<NavAgent>()) {
            Vec3 p = a->object().position();
            indices_.push_back(crowd_->addAgent(&p.x, &params));
        }
        positions_.resize(indices_.size());
        velocities_.resize(indices_.size());
    }
    ~PlainCrowd() {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    void frame(Vec3 target) {
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float on[3];
        query_->findNearestPoly(&target.x, extents, &filter_, &ref, on);
        for (int i : indices_) crowd_->requestMoveTarget(i, ref, on);
        crowd_->update(kDt, nullptr);
        for (size_t i = 0; i < indices_.size(); ++i) {
            const dtCrowdAgent* ag = crowd_->getAgent(indices_[i]);
            positions_[i] = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
            velocities_[i] = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
        }
        benchmark::DoNotOptimize(positions_.data());
    }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::vector<int> indices_;
    std::vector<Vec3> positions_, velocities_;
};

void BM_CrowdPlainLoop(benchmark::State& state) {
    PlainCrowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    int frame = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) crowd.frame(targetAt(frame++));
    for (auto _ : state) crowd.frame(targetAt(frame++));
    state.SetLabel(state.range(1) ? "avoidance" : "no avoidance");
}

// Side by side: each pair runs the same agents over the same frames.
void crowdArgs(benchmark::internal::Benchmark* b) {
    for (int agents : {1000, 2000})
        for (int avoidance : {1, 0}) b->Args({agents, avoidance});
    b->ArgNames({"agents", "avoidance"})->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CrowdPlainLoop)->Apply(crowdArgs);
BENCHMARK(BM_CrowdService)->Apply(crowdArgs);

}  // namespace
}  // namespace ta
