// Hundreds to thousands of mummies, awake, chasing the tank round the "stress" arena: whole game
// frames headless (their logic with its sight rays and strikes, animation, physics, navigation,
// the frame's other services), side by side in one run with the floor under them: the bare Detour
// crowd update and Bullet step for the same agents and bodies, and as many bare ray casts as the
// mummies make.
//
// Counters per N: game and floor milliseconds per frame (mean), their ratio, game and floor
// microseconds per enemy (the floor's own cost per agent grows as the fixed arena fills), the
// slowest game frame over the median one, the scene's own load in milliseconds, the enemies'
// share of the load (copies and the first frame, which brings them into physics and navigation)
// per enemy, the removal of every enemy in one frame (each asked for twice, as when two hits kill
// the same one, in a frame at time scale 0) per enemy, less a still frame's update of them,
// beside the bare removal of the same agents and bodies, and the one over the other
// (remove_ratio), each the median of fifteen rounds of removal (remove_frame_us_per_enemy keeps the
// first round's whole frame), the walk through the enemies' trees that reads each of their
// objects and components once, per enemy (visit_us_per_enemy, the median of seven rounds of their
// own: the least any removal of them must do), the sight rays per frame of the game (mummies
// within sight range of the tank) and of the floor, and the process's peak memory so far (run
// one N alone, with --benchmark_filter, for its own peak).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/platform_setup.h"
#include "enemies/mummy.h"
#include "platform/core/freed_memory.h"
#include "platform/physics/physics.h"
#include "stress/bare_stress.h"

namespace ta {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 300;
constexpr float kSpread = 47;
constexpr int kRemovalRounds = 15;
// Every third round, since a walk through the enemies warms the caches for their removal.
constexpr int kVisitRounds = 7;
constexpr bool isVisitRound(int round) { return round % 3 == 2; }
static_assert((kRemovalRounds + kVisitRounds) / 3 == kVisitRounds);

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

Vec3 targetAt(int frame) {
    float a = static_cast<float>(frame) * 0.01f;
    return {20 * std::cos(a), 0, 20 * std::sin(a)};
}

std::unique_ptr<Engine> makeEngine() {
    registerAllTypes();
    EngineConfig config;
    config.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    auto engine = std::make_unique<Engine>(config);
    addPlatformServices(*engine, PlatformOptions{});
    return engine;
}

SceneObject& enemyTemplate(Scene& scene) {
    SceneObject* enemy = nullptr;
    for (SceneObject* o : scene.objects())
        if (o->name() == "Enemy") enemy = o;
    return *enemy;
}

/// Places `count` copies of the scene's "Enemy" template where no block stands.
std::vector<SceneObject*> spawnEnemies(Engine& engine, int count) {
    Scene& scene = engine.scene();
    SceneObject& enemy = enemyTemplate(scene);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-kSpread, kSpread);
    auto* physics = engine.service<Physics>();
    std::vector<Vec3> spots;
    while (static_cast<int>(spots.size()) < count) {
        Vec3 p(across(rng), 0.5f, across(rng));
        if (physics->overlapSphere(p + Vec3(0, 0.65f, 0), 1.0f, Physics::kAllLayers).empty()) spots.push_back(p);
    }
    std::vector<SceneObject*> copies;
    for (Vec3 p : spots) {
        copies.push_back(&scene.instantiate(enemy, p, Quat(1, 0, 0, 0)));
        copies.back()->setActive(true);
    }
    return copies;
}

/// The sight rays the mummies cast this frame: one each for those within sight range of the tank.
int raysDue(const std::vector<SceneObject*>& mummies, Vec3 tank, float sight) {
    int rays = 0;
    for (SceneObject* o : mummies)
        if (glm::distance(o->position(), tank) < sight) ++rays;
    return rays;
}

/// The floor under the enemies now in the scene. Its build gives its scratch back at once, as a
/// scene load does, so that no frame of the game gives it back.
std::unique_ptr<bench::BareStress> makeFloor(Engine& engine) {
    FreedMemoryGoesBackAtOnce scratch;
    return std::make_unique<bench::BareStress>(engine);
}

/// Walks each enemy's tree and reads a field of every object and component in it once: the
/// least that any removal of them must do before it calls, frees or unlinks anything.
void visitParts(const std::vector<SceneObject*>& roots) {
    std::vector<const SceneObject*> stack;
    unsigned sum = 0;
    for (const SceneObject* root : roots) {
        stack.assign(1, root);
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            sum += static_cast<unsigned>(o->layer());
            for (auto& c : o->components()) sum += c->enabled();
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
    }
    benchmark::DoNotOptimize(sum);
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_Stress(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0));
    double gameMs = 0, floorMs = 0, worst = 0, sceneMs = 0, spawnMs = 0;
    double removeFrameUs = 0, removeUsPerEnemy = 0, floorRemoveUsPerEnemy = 0, removeRatio = 0, visitUsPerEnemy = 0;
    double gameRays = 0, floorRays = 0;
    for (auto _ : state) {
        auto engine = makeEngine();
        auto start = Clock::now();
        engine->loadSceneNow("stress");
        sceneMs = msSince(start);
        start = Clock::now();
        float sight = static_cast<float>(enemyTemplate(engine->scene()).get<mummy>()->distAtack);
        std::vector<SceneObject*> copies = spawnEnemies(*engine, enemies);
        SceneObject* target = engine->scene().find("Target");
        target->setPosition(targetAt(0));
        engine->frame(kDt);
        spawnMs = msSince(start);
        // Awake, every mummy hunts the tank wherever it is, not only once it sees it.
        for (SceneObject* o : copies) o->sendMessage("wakeUp");

        auto bare = makeFloor(*engine);
        int frame = 1;
        std::vector<double> game, floor;
        for (int i = 0; i < kWarmUpFrames + kTimedFrames; ++i, ++frame) {
            Vec3 at = targetAt(frame);
            if (i >= kWarmUpFrames) gameRays += raysDue(copies, at, sight);
            auto t = Clock::now();
            target->setPosition(at);
            engine->frame(kDt);
            double g = msSince(t);
            t = Clock::now();
            int rays = bare->frame(at, kDt);
            double f = msSince(t);
            if (i < kWarmUpFrames) continue;
            floorRays += rays;
            game.push_back(g);
            floor.push_back(f);
        }
        for (double g : game) gameMs += g;
        for (double f : floor) floorMs += f;
        gameMs /= kTimedFrames;
        floorMs /= kTimedFrames;
        worst = *std::max_element(game.begin(), game.end()) / median(game);
        state.SetIterationTime(gameMs / 1000);

        // Removal, in rounds: the first removes the enemies that played the timed frames, each
        // later one a fresh crowd of them after a short hunt. One removal is a few milliseconds,
        // which a busy host can double, so the counters are medians over the rounds. Every
        // third round times a visit of its enemies instead, and removes them untimed: a visit
        // leaves them warm in the caches, which made the removal after it up to 28 % faster.
        std::vector<double> removeUs, floorRemoveUs, removeRatios, visitUs;
        for (int round = 0; round < kRemovalRounds + kVisitRounds; ++round) {
            bool visitRound = isVisitRound(round);
            if (round > 0) {
                engine->time().setTimeScale(1);
                copies = spawnEnemies(*engine, enemies);
                for (SceneObject* o : copies) o->sendMessage("wakeUp");
                bare.reset();
                bare = makeFloor(*engine);
                for (int i = 0; i < kWarmUpFrames; ++i, ++frame) {
                    Vec3 at = targetAt(frame);
                    target->setPosition(at);
                    engine->frame(kDt);
                    bare->frame(at, kDt);
                }
            }
            if (visitRound) {
                auto visitStart = Clock::now();
                visitParts(copies);
                visitUs.push_back(msSince(visitStart) * 1000 / enemies);
            }
            // The frame that removes them still updates them first, so a still frame just before
            // is timed too and taken off: what is left is the removal itself, like the floor's.
            // The first still frame still brings physics up to the last moves, which the
            // removing frame no longer does, so it is the second one that is timed.
            engine->time().setTimeScale(0);
            engine->frame(kDt);
            auto t = Clock::now();
            engine->frame(kDt);
            double stillMs = msSince(t);
            t = Clock::now();
            for (int twice = 0; twice < 2; ++twice)
                for (SceneObject* o : copies) engine->scene().destroy(*o);
            engine->frame(kDt);
            double removeFrameMs = msSince(t);
            t = Clock::now();
            bare->removeAll();
            double floorRemoveMs = msSince(t);
            if (round == 0) removeFrameUs = removeFrameMs * 1000 / enemies;
            if (visitRound) continue;
            removeUs.push_back((removeFrameMs - stillMs) * 1000 / enemies);
            floorRemoveUs.push_back(floorRemoveMs * 1000 / enemies);
            removeRatios.push_back(removeUs.back() / floorRemoveUs.back());
        }
        removeUsPerEnemy = median(removeUs);
        floorRemoveUsPerEnemy = median(floorRemoveUs);
        removeRatio = median(removeRatios);
        visitUsPerEnemy = median(visitUs);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_ms"] = gameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = gameMs / floorMs;
    state.counters["us_per_enemy"] = gameMs * 1000 / enemies;
    state.counters["floor_us_per_enemy"] = floorMs * 1000 / enemies;
    state.counters["worst_x"] = worst;
    state.counters["scene_ms"] = sceneMs;
    state.counters["spawn_us_per_enemy"] = spawnMs * 1000 / enemies;
    state.counters["remove_frame_us_per_enemy"] = removeFrameUs;
    state.counters["remove_us_per_enemy"] = removeUsPerEnemy;
    state.counters["floor_remove_us_per_enemy"] = floorRemoveUsPerEnemy;
    state.counters["remove_ratio"] = removeRatio;
    state.counters["visit_us_per_enemy"] = visitUsPerEnemy;
    state.counters["game_rays"] = gameRays / kTimedFrames;
    state.counters["floor_rays"] = floorRays / kTimedFrames;
    state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Stress)
    ->ArgName("enemies")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ta
