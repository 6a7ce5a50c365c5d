// 1,000 and 2,000 agents chasing one moving target on a 100 x 100 arena with 50 wall blocks:
// the navigation service in whole frames, side by side with a plain loop that drives the same
// agents through a bare Detour crowd built from the same mesh. And the cost of an obstacle that
// comes and goes while 500 of them walk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

std::unique_ptr<Engine> loadArena(int agents, bool avoidance, int crates = 0) {
    registerPhysicsTypes();
    registerNavTypes();
    TypeRegistry::instance().add<Chaser>("Chaser");
    auto engine = std::make_unique<Engine>(EngineConfig{});
    engine->addService(std::make_unique<Physics>());
    engine->addService(std::make_unique<Navigation>(*engine));
    Json scene = bench::arenaScene(kArena, kWalls, agents, avoidance);
    for (int i = 0; i < crates; ++i)
        scene["objects"].push_back({{"name", "Crate" + std::to_string(i)},
                                    {"position", {-27 + 6 * i, 0.5, 5}},
                                    {"components", {{{"type", "BoxCollider"}}, {{"type", "NavObstacle"}}}}});
    engine->loadSceneFromJson(scene, "Arena", "arena");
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

// Ten crates stand among 500 walkers; every other frame one of them goes (broken or hidden) or
// comes back. Counters: `plain_ms` and `toggle_ms`, the median frames without and with a change,
// `cost_ms` their difference, `worst_x` the slowest frame with a change over the median plain frame
// (and `plain_worst_x` the slowest plain one, for the noise of the machine).
void BM_ObstacleComesAndGoes(benchmark::State& state) {
    constexpr int kCrates = 10;
    auto engine = loadArena(500, true, kCrates);
    SceneObject* target = engine->scene().find("Target");
    int frame = 0;
    auto step = [&] {
        target->setPosition(targetAt(frame++));
        auto start = std::chrono::steady_clock::now();
        engine->frame(kDt);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<SceneObject*> crates;
    for (int i = 0; i < kCrates; ++i) crates.push_back(engine->scene().find("Crate" + std::to_string(i)));
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    std::vector<double> plain, toggled;
    int change = 0;
    for (auto _ : state) {
        plain.push_back(step());
        SceneObject& crate = *crates[change % kCrates];
        crate.setActive(!crate.activeSelf());
        ++change;
        double ms = step();
        toggled.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double plainMs = median(plain), toggleMs = median(toggled);
    state.counters["plain_ms"] = plainMs;
    state.counters["toggle_ms"] = toggleMs;
    state.counters["cost_ms"] = toggleMs - plainMs;
    state.counters["worst_x"] = *std::max_element(toggled.begin(), toggled.end()) / plainMs;
    state.counters["plain_worst_x"] = *std::max_element(plain.begin(), plain.end()) / plainMs;
}
BENCHMARK(BM_ObstacleComesAndGoes)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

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
