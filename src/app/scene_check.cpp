/*
 * Checks level files without playing them, and prints the schema they follow. Each check builds a
 * headless engine for the assets folder, parses the file, tells from its top-level keys whether it
 * is a data record, a prefab or a scene, and hands it to the matching engine check. Problems come
 * back as a list of SceneError, which checkSceneFiles() prints and counts into an exit code.
 */
#include "app/scene_check.h"

#include <cstdio>

#include "app/platform_setup.h"
#include "platform/core/asset_store.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_schema.h"

namespace ta {

namespace {

/// An engine with the program's services, headless, that keeps nothing on disk.
std::unique_ptr<Engine> quietEngine(const std::filesystem::path& assetsDir) {
    EngineConfig config;
    config.assetRoots = assetRoots(assetsDir);
    auto engine = std::make_unique<Engine>(config);
    addPlatformServices(*engine, PlatformOptions{});
    return engine;
}

// Expects a JSON object. One key that is not an object key rules a prefab out; an empty object
// counts as a prefab.
bool isPrefab(const Json& file) {
    for (auto& [key, value] : file.items())
        if (!isObjectKey(key)) return false;
    return true;
}

}  // namespace

std::vector<SceneError> checkSceneFile(const std::filesystem::path& path, const std::filesystem::path& assetsDir) {
    registerAllTypes();
    const std::string label = path.string();
    auto engine = quietEngine(assetsDir);
    Json file;
    try {
        file = parseJsonFile(readTextFile(path), label);
    } catch (const SceneError& e) {
        // A file that cannot be read or parsed yields a list with one error, so the caller can go
        // on to the next file.
        return {e};
    } catch (const FieldError& e) {
        return {SceneError(label, "", e.what())};
    }
    // Tested before the prefab case, so a file with "type" and no "objects" is taken as a data
    // record whatever its other keys are.
    if (file.is_object() && file.contains("type") && !file.contains("objects"))
        return engine->assets().checkDataRecord(path);
    if (file.is_object() && isPrefab(file)) {
        // A prefab is checked as the one object of a scene; its pointers are the file's own.
        std::vector<SceneError> errors = engine->checkSceneJson(Json{{"objects", Json::array({file})}}, label);
        // Takes the wrapper off again: "/objects/0" is 10 characters, so "/objects/0/name" becomes
        // "/name". Errors in other files keep their pointers.
        for (SceneError& e : errors)
            if (e.file == label && e.pointer.rfind("/objects/0", 0) == 0)
                e = SceneError(label, e.pointer.substr(10), e.problem);
        return errors;
    }
    return engine->checkSceneJson(file, label);
}

int printSceneSchema() {
    registerAllTypes();
    std::printf("%s\n", sceneFileSchema(quietEngine({})->sceneSections()).dump(2).c_str());
    return 0;
}

int checkSceneFiles(const RunOptions& options) {
    // checkSceneFile() registers the types again for each path, so registration has to bear
    // repeated calls.
    registerAllTypes();
    Log::setConsoleLevel(LogLevel::Error);
    size_t problems = 0, faulty = 0;
    for (const auto& path : options.checkFiles) {
        std::vector<SceneError> errors = checkSceneFile(path, options.assetsDir);
        for (const SceneError& e : errors) std::printf("%s\n", e.what());
        problems += errors.size();
        if (!errors.empty()) ++faulty;
    }
    // An empty list of files also ends here, with a count of 0 and exit code 0.
    if (problems == 0)
        std::printf("%zu file%s checked: no problems\n", options.checkFiles.size(),
                    options.checkFiles.size() == 1 ? "" : "s");
    else
        std::printf("%zu problem%s in %zu of %zu files\n", problems, problems == 1 ? "" : "s", faulty,
                    options.checkFiles.size());
    return problems == 0 ? 0 : 1;
}

}  // namespace ta
