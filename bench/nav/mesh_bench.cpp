// Building the navigation mesh of a level-sized arena (40 x 40, 20 obstacles), and taking it
// again when the same scene loads again.
#include <benchmark/benchmark.h>

#include <memory>

#include "nav/arena.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_types.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace ta {
namespace {

std::unique_ptr<Engine> levelArena() {
    registerPhysicsTypes();
    registerNavTypes();
    auto engine = std::make_unique<Engine>(EngineConfig{});
    engine->addService(std::make_unique<Physics>());
    engine->addService(std::make_unique<Navigation>(*engine));
    engine->loadSceneFromJson(bench::arenaScene(40, 20, 0, true), "Level", "level");
    return engine;
}

void BM_NavMeshBuild(benchmark::State& state) {
    auto engine = levelArena();
    NavSettings settings = engine->service<Navigation>()->settings();
    for (auto _ : state) {
        NavGeometry geometry = gatherNavGeometry(engine->scene());
        benchmark::DoNotOptimize(buildNavMeshData(geometry, settings));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The navigation part of every reload after the first: gather, hash, take the cached mesh,
// set up query and crowd.
void BM_NavMeshReuseOnReload(benchmark::State& state) {
    auto engine = levelArena();
    Navigation& navigation = *engine->service<Navigation>();
    for (auto _ : state) {
        navigation.sceneUnloading();
        navigation.sceneLoaded();
    }
    if (navigation.meshesBuilt() != 1) state.SkipWithError("the mesh was built again");
}
BENCHMARK(BM_NavMeshReuseOnReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ta
