// Every level the game ships (the levelN scenes and the arena), as the program runs it: headless
// speed and peak memory, and level1's frame time in a 1280x720 window.
//
// BM_Headless/<level> runs the program's own headless loop for ten minutes of game time in a
// child process of its own (so that its peak memory is its own), pressing start and then driving
// the pointer round in circles (drive.jsonl: held down, moved every second), and reports simulated seconds per wall
// second and the child's peak memory. BM_Level1Window needs a display; run it under a virtual one:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/levels/level_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/platform_setup.h"
#include "app/run_options.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/controls.h"

namespace ta {
namespace {

namespace fs = std::filesystem;

constexpr long kHeadlessFrames = 36000;  // ten minutes at 60 frames a second
constexpr double kFrameSeconds = 1.0 / 60;

struct ChildFigures {
    double wallSeconds = 0;
    int exitCode = -1;
};

/// A fresh folder for the run's preferences, so that a benchmark never touches the player's.
fs::path scratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "level_bench.XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::temp_directory_path();
}

void BM_Headless(benchmark::State& state, const std::string& level) {
    for (auto _ : state) {
        fs::path prefs = scratchFolder();
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            RunOptions options;
            options.scene = level;
            options.headless = true;
            options.frames = kHeadlessFrames;
            options.prefsDir = prefs;
            options.files.input = TA_LEVEL_INPUT;
            auto start = std::chrono::steady_clock::now();
            ChildFigures figures;
            figures.exitCode = runGame(options);
            figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ssize_t written = write(pipeEnds[1], &figures, sizeof figures);
            _exit(written == sizeof figures ? 0 : 1);
        }
        close(pipeEnds[1]);
        ChildFigures figures;
        ssize_t got = read(pipeEnds[0], &figures, sizeof figures);
        close(pipeEnds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        fs::remove_all(prefs);
        if (got != sizeof figures || figures.exitCode != 0) {
            state.SkipWithError("the level did not run");
            return;
        }
        state.SetIterationTime(figures.wallSeconds);
        state.counters["sim_x"] = kHeadlessFrames * kFrameSeconds / figures.wallSeconds;
        state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}

/// The scenes played as levels: scenes/levelN.json, then the shipped "arena".
std::vector<std::string> levels() {
    std::vector<std::string> out;
    for (auto& entry : fs::directory_iterator(fs::path(TA_SOURCE_ASSETS) / "scenes")) {
        std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.rfind("level", 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    if (fs::exists(fs::path(TA_SOURCE_ASSETS) / "scenes" / "arena.json")) out.push_back("arena");
    return out;
}

const int registered = [] {
    for (const std::string& level : levels())
        benchmark::RegisterBenchmark(("BM_Headless/" + level).c_str(), BM_Headless, level)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Level1Window(benchmark::State& state, GraphicsQuality quality) {
    std::unique_ptr<Window> window;
    try {
        window = Window::open("level bench", 1280, 720);
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    window->setVsync(false);
    registerAllTypes();
    fs::path prefs = scratchFolder();
    EngineConfig config;
    config.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    config.prefsFile = PreferenceStore::fileIn(prefs);
    {
        Engine engine(config);
        addPlatformServices(engine, PlatformOptions{false, 1280, 720});
        engine.service<GraphicsSettings>()->overrideQuality(quality);
        Renderer& renderer = *engine.service<Renderer>();
        renderer.attach(*window);
        engine.loadSceneNow("level1");
        for (SceneObject* o : engine.scene().objects())
            if (o->name() == "StartButton") o->get<Button>()->click();
        for (int i = 0; i < 30; ++i) {
            engine.frame(static_cast<float>(kFrameSeconds));
            window->swap();
        }
        double mainThread = 0;
        const double cpuBefore = processCpuSeconds();
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            engine.frame(static_cast<float>(kFrameSeconds));
            mainThread += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            window->swap();
        }
        const double frames = static_cast<double>(state.iterations());
        // The process's CPU counts the rasteriser's threads; the engine's frame is the main thread's
        // share up to the swap, which waits for the picture to be finished.
        state.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000 / frames;
        state.counters["frame_ms"] = mainThread * 1000 / frames;
        state.counters["draw_calls"] = renderer.drawCalls();
        renderer.detach();
    }
    fs::remove_all(prefs);
}
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The start of a windowed level1 as the program makes it: the level loaded, then the window, the
/// GPU side (programs from the cache), the first frame shown. `warm`: the program cache holds the
/// programs from a start before; otherwise it starts empty. (The driver may keep a cache of its own,
/// such as Mesa's in ~/.cache/mesa_shader_cache; MESA_SHADER_CACHE_DISABLE=true turns it off.)
void BM_FirstFrame(benchmark::State& state, bool warm) {
    registerAllTypes();
    fs::path prefs = scratchFolder(), programs = scratchFolder();
    auto start = [&](benchmark::State* timed) {
        EngineConfig config;
        config.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
        config.prefsFile = PreferenceStore::fileIn(prefs);
        Engine engine(config);
        addPlatformServices(engine, PlatformOptions{false, 1280, 720});
        engine.loadSceneNow("level1");
        auto begin = std::chrono::steady_clock::now();
        std::unique_ptr<Window> window = Window::open("level bench", 1280, 720);
        const double windowMs = millisecondsSince(begin);
        Renderer& renderer = *engine.service<Renderer>();
        auto attached = std::chrono::steady_clock::now();
        renderer.useProgramCache(ProgramCache(programs, "level bench"));
        renderer.attach(*window);
        const double attachMs = millisecondsSince(attached);
        auto frameStart = std::chrono::steady_clock::now();
        engine.frame(static_cast<float>(kFrameSeconds));
        window->swap();
        const double frameMs = millisecondsSince(frameStart);
        if (timed) {
            timed->SetIterationTime(millisecondsSince(begin) / 1000);
            timed->counters["window_ms"] = windowMs;
            timed->counters["programs_ms"] = attachMs;
            timed->counters["first_frame_ms"] = frameMs;
            timed->counters["window_to_frame_ms"] = millisecondsSince(begin);
        }
        renderer.detach();
    };
    try {
        if (warm) start(nullptr);
        for (auto _ : state) start(&state);
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
    }
    fs::remove_all(prefs);
    fs::remove_all(programs);
}
BENCHMARK_CAPTURE(BM_FirstFrame, cold_cache, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstFrame, warm_cache, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_CAPTURE(BM_Level1Window, low, GraphicsQuality::Low)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(BM_Level1Window, medium, GraphicsQuality::Medium)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_Level1Window, high, GraphicsQuality::High)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
}  // namespace ta
