#pragma once
// A folder of assets of the fuzzer's own, searched before the shipped ones: each input is written
// into it under the name the game would find it by, then loaded as the game loads it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/platform_setup.h"
#include "platform/core/engine.h"

namespace ta::fuzz {

inline const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        auto dir = std::filesystem::temp_directory_path() / ("tank-arena-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return dir;
    }();
    return made;
}

/// Writes `bytes` as the asset `name` of the fuzzer's folder.
inline void writeAsset(const std::string& name, std::string_view bytes) {
    auto file = folder() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Loads `scene` (JSON text) on the program's headless wiring with the fuzzer's assets first, and
/// runs a few frames. A refusal (SceneError, FieldError) is the game doing its job.
inline void runScene(const std::string& scene) {
    EngineConfig config;
    config.assetRoots = {folder(), TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    Engine engine(config);
    addPlatformServices(engine, PlatformOptions{});
    try {
        engine.loadSceneFromJson(Json::parse(scene), "fuzz", "fuzz.json");
        for (int i = 0; i < 5 && !engine.quitRequested(); ++i) engine.frame(1.0f / 30);
    } catch (const SceneError&) {
    } catch (const FieldError&) {
    }
}

}  // namespace ta::fuzz
