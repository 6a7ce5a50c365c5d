// The debug view's price on the busiest level, headless (what it gathers; the drawing itself is
// one upload and one draw call of lines): a frame of level4 in play with the view off and on.
//   build/release/bench/levels/debug_view_bench
#include <benchmark/benchmark.h>

#include "app/platform_setup.h"
#include "app/run_options.h"
#include "level_flow/bg_script.h"
#include "platform/render/debug_draw.h"

namespace ta {
namespace {

void BM_Level4Frame(benchmark::State& state) {
    registerAllTypes();
    EngineConfig config;
    config.assetRoots = assetRoots({});
    Engine engine(config);
    addPlatformServices(engine, PlatformOptions{});
    engine.loadSceneNow("level4");
    engine.frame(1.0f / 60);  // the level sets itself up, behind its start panel
    engine.scene().findObjectOfType<BG_Script>()->beginGame();
    auto& draw = *engine.service<DebugDraw>();
    draw.setEnabled(state.range(0) != 0);
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);  // the enemies under way
    for (auto _ : state) engine.frame(1.0f / 60);
    if (engine.time().timeScale() != 1) state.SkipWithError("the level was not in play");
    state.counters["lines"] = static_cast<double>(draw.lines().size());
    state.counters["labels"] = static_cast<double>(draw.labels().size());
}
// Ten seconds of play: longer, and the enemies win and the level starts again behind its panel.
BENCHMARK(BM_Level4Frame)->ArgName("view")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ta
