// A scene file, loaded with the shipped prefabs and data on the program's own headless wiring,
// then run for a few frames. A file may be refused with a SceneError; anything else that escapes,
// and every sanitizer report, is a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/platform_setup.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"

using namespace ta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerAllTypes();
    Log::setConsoleLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    EngineConfig config;
    config.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    Engine engine(config);
    addPlatformServices(engine, PlatformOptions{});
    try {
        engine.loadSceneFromJson(parseJsonFile(text, "fuzz.json"), "fuzz", "fuzz.json");
        for (int i = 0; i < 3 && !engine.quitRequested(); ++i) engine.frame(1.0f / 60);
    } catch (const SceneError&) {
    } catch (const FieldError&) {
    }
    return 0;
}
