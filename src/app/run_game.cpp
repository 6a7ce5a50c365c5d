#include <cstdio>

#include "app/platform_setup.h"
#include "app/run_options.h"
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

int runGame(const RunOptions& o) {
    registerAllTypes();
    EngineConfig config;
    config.assetRoots = {o.assetsDir.empty() ? std::filesystem::path(TA_SOURCE_ASSETS) : o.assetsDir, TA_BUILD_ASSETS};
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
