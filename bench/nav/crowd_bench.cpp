// 1,000 and 2,000 agents chasing one moving target on a 100 x 100 arena with 50 wall blocks:
// the navigation service in whole frames, side by side with a plain loop that drives the same
// agents through a bare Detour crowd built from the same mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "nav/arena.h"
#include "nav/plain_crowd.h"
#include "platform/core/component.h"
#include "platform/nav/nav_agent.h"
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

void BM_CrowdPlainLoop(benchmark::State& state) {
    // The floor: the same mesh, crowd set-up and agents, driven straight through Detour.
    auto engine = loadArena(static_cast<int>(state.range(0)), state.range(1) != 0);
    bench::PlainCrowd crowd(*engine);
    int frame = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) crowd.frame(targetAt(frame++), kDt);
    for (auto _ : state) crowd.frame(targetAt(frame++), kDt);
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
