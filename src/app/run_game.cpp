/*
 * Sets up one run of the game and turns its outcome into an exit code. Schema printing and scene
 * checks return before an engine exists. Otherwise the options are merged with a recording's
 * header, preferences and services are put in place, recording starts, and only then does the
 * scene load and the headless or windowed loop take over.
 */
#include <chrono>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>

#include "app/interrupt.h"
#include "app/platform_setup.h"
#include "app/run_options.h"
#include "app/scene_check.h"
#include "app/windowed_run.h"
#include "platform/core/asset_store.h"
#include "platform/render/debug_draw.h"
#include "platform/render/graphics_settings.h"

namespace ta {

namespace {

int runHeadless(Engine& engine, RunSession& session, const RunOptions& o) {
    // A watched run is edited while it plays: it keeps to real time and lasts until interrupted.
    const bool live = session.watching();
    const long unlimited = std::numeric_limits<long>::max();
    // An explicit frame count wins, then the session's own budget; failing both, a watched run has
    // no limit and any other lasts one frame.
    long frames = o.frames.value_or(session.frameBudget().value_or(live ? unlimited : 1));
    if (live) stopOnInterrupt();
    auto next = std::chrono::steady_clock::now();
    long frame = 0;
    for (; frame < frames && !engine.quitRequested() && !interrupted(); ++frame) {
        session.beforeFrame(frame);
        float seconds = session.frameDuration(frame, static_cast<float>(o.dt));
        engine.frame(seconds);
        session.afterFrame(frame);
        if (live) {
            // Each deadline builds on the previous one, not on the current time, so oversleeping
            // does not add up: frames of 0.5 s are due 0.5, 1.0 and 1.5 s after the start. After a
            // slow frame the sleep returns at once until the loop has caught up.
            next +=
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
            std::this_thread::sleep_until(next);
        }
    }
    // The loop leaves the number of frames run, so the last index is one less: 2 after three
    // frames, -1 if none ran.
    return session.finish(frame - 1);
}

/// The header of a recorded session, if the input script has one.
std::optional<ScriptHeader> recordedHeader(const RunOptions& o) {
    if (o.files.input.empty()) return std::nullopt;
    try {
        return parseScriptHeader(readTextFile(o.files.input), o.files.input.string());
    } catch (const FieldError& e) {
        // Rethrown as a ScriptError, the type a broken header already throws.
        throw ScriptError(e.what());
    }
}

/// A replay starts as its recording did, but for what the command line sets. Its preferences
/// stay in memory, so that replaying a session never changes the player's own.
RunOptions replayOptions(RunOptions o, const ScriptHeader& h) {
    // Tests whether the flag was typed, not its value: an explicit --seed 1 beats a recorded 7
    // even though 1 is the default.
    if (!o.given.count("--scene")) o.scene = h.scene;
    if (h.seed && !o.given.count("--seed")) o.seed = *h.seed;
    // The recorded size goes to both the virtual screen and the window, as the replay may run
    // either way; each has its own flag to override it.
    if (h.width && h.height) {
        if (!o.given.count("--screen")) o.screenWidth = *h.width, o.screenHeight = *h.height;
        if (!o.given.count("--window")) o.windowWidth = *h.width, o.windowHeight = *h.height;
    }
    return o;
}

}  // namespace

std::vector<std::filesystem::path> assetRoots(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    // Two steps up from the program: /usr/bin/game gives /usr/share/tank-arena.
    fs::path installed = program.parent_path().parent_path() / "share" / "tank-arena";
    // Generated assets (the sounds) are installed with the others.
    std::vector<fs::path> shipped = fs::is_directory(installed / "scenes", error)
                                        ? std::vector<fs::path>{installed}
                                        : std::vector<fs::path>{TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    // The last entry suits both layouts: the single data folder when installed, the generated
    // assets in a build tree.
    if (assetsDir.empty()) return shipped;
    // A folder of one's own still takes the generated sounds from where the game keeps them.
    return {assetsDir, shipped.back()};
}

int runGame(const RunOptions& given) {
    if (given.printSceneSchema) return printSceneSchema();
    if (!given.checkFiles.empty()) return checkSceneFiles(given);
    registerAllTypes();
    try {
        std::optional<ScriptHeader> header = recordedHeader(given);
        RunOptions o = header ? replayOptions(given, *header) : given;
        // An explicit --prefs wins over the recorded preferences.
        bool recordedPrefs = header && header->prefs && !o.given.count("--prefs");
        EngineConfig config;
        config.assetRoots = assetRoots(o.assetsDir);
        if (!recordedPrefs) config.prefsFile = PreferenceStore::fileIn(o.prefsDir);
        config.seed = o.seed;
        Engine engine(config);
        // Must happen before the services are added, because GraphicsSettings is built from these
        // preferences.
        if (recordedPrefs)
            for (auto& [key, value] : header->prefs->items()) {
                // The way the number is written picks the type: 3 is stored as an int, 3.0 as a
                // float.
                if (value.is_number_integer())
                    engine.prefs().setInt(key, value.get<int>());
                else
                    engine.prefs().setFloat(key, value.get<float>());
            }
        PlatformOptions platform;
        platform.headless = o.headless;
        platform.screenWidth = o.headless ? o.screenWidth : o.windowWidth;
        platform.screenHeight = o.headless ? o.screenHeight : o.windowHeight;
        addPlatformServices(engine, platform);
        // The stored quality stays in force when the option does not parse to one.
        if (auto quality = parseQuality(o.quality)) engine.service<GraphicsSettings>()->overrideQuality(*quality);
        if (o.debugDraw) engine.service<DebugDraw>()->setEnabled(true);
        RunSession session(engine, o.files);
        // Built from the merged options, so recording a replay notes the values really in use. The
        // preferences are taken before the scene loads and can change them.
        ScriptHeader start{o.scene, o.seed, platform.screenWidth, platform.screenHeight, engine.prefs().values()};
        session.startRecording(start);
        if (o.autoplayLevels > 0) session.startAutoplay(o.autoplayLevels, o.autoplayHand, o.autoplayStyle);
        engine.loadSceneNow(o.scene);
        // Comes after the load, since watching begins with the files the scene has read.
        if (o.watch) session.startWatching(o.assetsDir);
        return o.headless ? runHeadless(engine, session, o) : runWindowed(engine, session, o);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const FieldError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    // Reached only after one of the errors above was printed.
    return 1;
}

}  // namespace ta
