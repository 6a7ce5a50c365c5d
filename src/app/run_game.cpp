#include <cstdio>
#include <system_error>

#include "app/platform_setup.h"
#include "app/run_options.h"
#include "app/scene_check.h"
#include "app/windowed_run.h"

namespace ta {

namespace {

int runHeadless(Engine& engine, RunSession& session, const RunOptions& o) {
    long frames = o.frames.value_or(1);
    long frame = 0;
    for (; frame < frames && !engine.quitRequested(); ++frame) {
        session.beforeFrame(frame);
        engine.frame(static_cast<float>(o.dt));
        session.afterFrame(frame);
    }
    session.finish(frame - 1);
    return 0;
}

}  // namespace

std::vector<std::filesystem::path> assetRoots(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    fs::path installed = program.parent_path().parent_path() / "share" / "tank-arena";
    // Generated assets (the sounds) are installed with the others.
    std::vector<fs::path> shipped = fs::is_directory(installed / "scenes", error)
                                        ? std::vector<fs::path>{installed}
                                        : std::vector<fs::path>{TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    if (assetsDir.empty()) return shipped;
    // A folder of one's own still takes the generated sounds from where the game keeps them.
    return {assetsDir, shipped.back()};
}

int runGame(const RunOptions& o) {
    if (o.printSceneSchema) return printSceneSchema();
    if (!o.checkFiles.empty()) return checkSceneFiles(o);
    registerAllTypes();
    EngineConfig config;
    config.assetRoots = assetRoots(o.assetsDir);
    config.prefsFile = PreferenceStore::fileIn(o.prefsDir);
    config.seed = o.seed;
    try {
        Engine engine(config);
        PlatformOptions platform;
        platform.headless = o.headless;
        platform.screenWidth = o.headless ? o.screenWidth : o.windowWidth;
        platform.screenHeight = o.headless ? o.screenHeight : o.windowHeight;
        addPlatformServices(engine, platform);
        RunSession session(engine, o.files);
        engine.loadSceneNow(o.scene);
        return o.headless ? runHeadless(engine, session, o) : runWindowed(engine, session, o);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const FieldError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

}  // namespace ta
