// 1,000 animation controllers of the mummy's four states (idle, walk, strike, hit), each on its
// own model of seven moving parts, evaluated once a frame while the game changes their
// parameters: walkers speed up and stop, strikes and hits fire now and then.
#include <benchmark/benchmark.h>

#include "platform/anim/anim_types.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/engine.h"

namespace ta {
namespace {

constexpr float kDt = 1.0f / 60;

std::unique_ptr<Engine> loadModels(int count) {
    registerAnimTypes();
    EngineConfig config;
    config.assetRoots = {TA_SOURCE_ASSETS};
    auto engine = std::make_unique<Engine>(config);
    engine->addService(std::make_unique<Animation>(*engine));
    Json objects = Json::array();
    for (int i = 0; i < count; ++i) {
        Json torso = {{"name", "Torso"}, {"children", {{{"name", "Flash"}}}}};
        Json children = {{{"name", "LegL"}}, {{"name", "LegR"}}, torso,
                         {{"name", "Head"}}, {{"name", "ArmL"}}, {{"name", "ArmR"}}};
        objects.push_back({{"name", "Model" + std::to_string(i)},
                           {"position", {i % 40, 0, i / 40}},
                           {"components", {{{"type", "AnimationController"}, {"controller", "animation/mummy.json"}}}},
                           {"children", children}});
    }
    engine->loadSceneFromJson({{"objects", objects}}, "Models", "models");
    return engine;
}

void BM_AnimationControllers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = loadModels(count);
    std::vector<AnimationController*> controllers = engine->scene().findObjectsOfType<AnimationController>();
    long frame = 0;
    auto step = [&] {
        for (int i = 0; i < count; ++i) {
            AnimationController& c = *controllers[i];
            long phase = (frame + i * 7) % 240;
            c.setFloat("moveSpeed", phase < 160 ? 2.0f : 0.0f);
            if (phase == 100) c.setTrigger("strike");
            if (phase == 200) c.setTrigger("hit");
        }
        engine->frame(kDt);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) step();
    for (auto _ : state) step();
    state.counters["controllers"] = static_cast<double>(engine->service<Animation>()->controllerCount());
}
BENCHMARK(BM_AnimationControllers)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ta
