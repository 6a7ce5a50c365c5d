// The soak: every level, driven by a seeded random-input bot (taps, drags from the tank, every
// button, restarts) for many frames on the program's own headless wiring. It reports what the bot
// did, the resident memory at a tenth of the run and at its end, and every error line; it fails
// when a component threw, or, in a run of 100,000 frames or more, when memory grew by more than 10%
// over the last nine tenths (a short run is still warming up its caches). The sanitizers add
// their own verdict: a report aborts the run, a leak fails it at exit.
//   tank-arena-soak [--frames N] [--seed S] [SCENE...]   (every level when none is given: every
//   shipped scene with a level controller)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/platform_setup.h"
#include "app/script_input.h"
#include "platform/core/asset_store.h"
#include "platform/core/log.h"
#include "platform/ui/controls.h"

using namespace ta;
namespace fs = std::filesystem;

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Figures {
    long played = 0;  // frames in which game time ran (not behind a panel)
    long taps = 0, drags = 0, clicks = 0, restarts = 0, loads = 0, errors = 0, faults = 0;
    double earlyMb = 0, lateMb = 0;
};

/// One gesture at a time, each over a few frames, chosen at random between idle stretches.
class Bot {
public:
    Bot(Engine& engine, uint32_t seed) : engine_(engine), input_(makeScriptInputTarget(engine)), random_(seed) {}

    void beforeFrame(Figures& figures, const std::string& level) {
        if (!steps_.empty()) {
            auto [phase, at] = steps_.front();
            steps_.erase(steps_.begin());
            input_->pointer(phase, at);
            return;
        }
        int pick = uniform(0, 99);
        if (pick < 60) return;  // idle frames let the game play out what the last gesture did
        if (pick < 75) {
            Vec2 at(static_cast<float>(uniform(0, 1279)), static_cast<float>(uniform(0, 719)));
            steps_ = {{PointerPhase::Down, at}, {PointerPhase::Up, at}};
            ++figures.taps;
        } else if (pick < 88) {
            drag(figures);
        } else if (pick < 99) {
            click(figures);
        } else {
            engine_.loadScene(level);
            ++figures.restarts;
        }
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void drag(Figures& figures) {
        SceneObject* tank = engine_.scene().findWithTag("Player");
        std::optional<Vec2> from = tank ? input_->worldToScreen(tank->position()) : std::nullopt;
        if (!from) return;
        Vec2 to = *from + Vec2(static_cast<float>(uniform(-300, 300)), static_cast<float>(uniform(-300, 300)));
        steps_ = {{PointerPhase::Down, *from}};
        int frames = uniform(2, 20);
        for (int i = 1; i <= frames; ++i)
            steps_.push_back({PointerPhase::Move, glm::mix(*from, to, float(i) / float(frames))});
        steps_.push_back({PointerPhase::Up, to});
        ++figures.drags;
    }

    void click(Figures& figures) {
        std::vector<std::string> names;
        for (Button* b : engine_.scene().findObjectsOfType<Button>()) names.push_back(b->object().name());
        if (names.empty()) return;
        std::string name = names[static_cast<size_t>(uniform(0, static_cast<int>(names.size()) - 1))];
        // Half the time the level's start button, when it shows: a level behind its start panel
        // stands still, and the soak is for playing.
        if (uniform(0, 1) == 0 && input_->widgetCentre("StartButton")) name = "StartButton";
        if (auto at = input_->widgetCentre(name)) {
            steps_ = {{PointerPhase::Down, *at}, {PointerPhase::Up, *at}};
            ++figures.clicks;
        }
    }

    Engine& engine_;
    std::unique_ptr<ScriptInputTarget> input_;
    std::mt19937 random_;
    std::vector<std::pair<PointerPhase, Vec2>> steps_;
};

Figures soak(const std::string& level, long frames, uint32_t seed, std::set<std::string>& errorLines) {
    Figures figures;
    EngineConfig config;
    config.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    config.prefsFile = fs::temp_directory_path() / ("tank-arena-soak-" + std::to_string(getpid())) / "prefs.json";
    config.seed = seed;
    int sink = Log::addSink([&](const LogLine& line) {
        if (line.level != LogLevel::Error) return;
        ++figures.errors;
        figures.faults += line.text.find(" threw in ") != std::string::npos;
        errorLines.insert(line.text);
    });
    {
        Engine engine(config);
        addPlatformServices(engine, PlatformOptions{});
        engine.loadSceneNow(level);
        Bot bot(engine, seed);
        for (long frame = 0; frame < frames; ++frame) {
            bot.beforeFrame(figures, level);
            if (!engine.pendingScene().empty()) ++figures.loads;
            engine.frame(1.0f / 60);
            figures.played += engine.time().timeScale() > 0;
            if (frame + 1 == frames / 10) figures.earlyMb = residentMegabytes();
        }
        figures.lateMb = residentMegabytes();
    }
    Log::removeSink(sink);
    fs::remove_all(config.prefsFile.parent_path());
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 100000;
    uint32_t seed = 1;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = static_cast<uint32_t>(std::atol(argv[++i]));
        else
            levels.push_back(arg);
    }
    if (frames < 10) {
        std::fprintf(stderr, "--frames: at least 10\n");
        return 2;
    }
    if (levels.empty())
        for (auto& entry : fs::directory_iterator(fs::path(TA_SOURCE_ASSETS) / "scenes"))
            if (readTextFile(entry.path()).find("\"BG_Script\"") != std::string::npos) levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    registerAllTypes();
    Log::setConsoleLevel(LogLevel::Error);
    int failed = 0;
    for (auto& level : levels) {
        std::set<std::string> errorLines;
        Figures f = soak(level, frames, seed, errorLines);
        double growth = f.earlyMb > 0 ? (f.lateMb - f.earlyMb) / f.earlyMb * 100 : 0;
        std::printf(
            "soak %s: %ld frames (%ld played), seed %u: %ld taps, %ld drags, %ld clicks, %ld restarts, %ld scene "
            "loads; "
            "%ld error lines (%ld component faults); resident %.1f MB at frame %ld, %.1f MB at the end (%+.1f%%)\n",
            level.c_str(), frames, f.played, seed, f.taps, f.drags, f.clicks, f.restarts, f.loads, f.errors, f.faults,
            f.earlyMb, frames / 10, f.lateMb, growth);
        for (auto& line : errorLines) std::printf("  error: %s\n", line.c_str());
        if (f.faults > 0 || (frames >= 100000 && growth > 10)) failed = 1;
    }
    return failed;
}
