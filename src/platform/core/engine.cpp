/*
 * Runs the game frame by frame and swaps scenes between frames. A requested scene name waits until
 * the frame's hooks have run, then goes from name to path, to text, to JSON, and into one reader.
 * That reader serves both real loads and checks: a null error list makes it throw at the first
 * problem, a given one makes it collect them. Services take part in both halves, reading their own
 * top-level sections of the scene file and getting their turn at fixed points of the frame.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/freed_memory.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_file.h"

namespace ta {

Engine::Engine(EngineConfig config)
    : random_(config.seed), prefs_(config.prefsFile), assets_(config.assetRoots), scene_(std::make_unique<Scene>(*this)) {
    setPackagedResourceRoots(config.assetRoots);
}

Engine::~Engine() {
    // Components leave their services while the services still exist.
    scene_.reset();
}

// Only records the name, so the running frame keeps its scene. An empty name cancels an earlier
// request, because `frame` takes empty to mean none.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

std::filesystem::path Engine::sceneFile(const std::string& name) const {
    try {
        AssetStore::checkName(name);
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
            throw FieldError("scene name '" + name + "' is refused: a scene is named without folders");
        return assets_.resolve("scenes/" + name + ".json");
    } catch (const FieldError& e) {
        // Turned into a SceneError here, so `frame` can catch a name that leads to no file apart
        // from errors in the file's content.
        throw SceneError("scene '" + name + "'", "", e.what());
    }
}

void Engine::loadSceneNow(const std::string& name) {
    loadSceneFile(name, sceneFile(name));
}

void Engine::loadSceneFile(const std::string& name, const std::filesystem::path& path) {
    // What the load frees (the file's text and JSON, the services' scratch) goes back now, not
    // in some frame of play.
    FreedMemoryGoesBackAtOnce scratch;
    assets_.restartUsedFiles(path);
    std::string file = path.string();
    std::string text;
    try {
        text = readTextFile(file);
    } catch (const FieldError& e) {
        throw SceneError(file, "", e.what());
    }
    loadSceneFromJson(parseJsonFile(text, file), name, file);
}

void Engine::loadSceneFromJson(const Json& file, const std::string& name, const std::string& label) {
    readScene(file, name, label, nullptr);
}

std::vector<SceneError> Engine::checkSceneJson(const Json& file, const std::string& label) {
    std::vector<SceneError> errors;
    // The check uses the engine's own scene and services: it passes through `clearForLoad` too, so
    // the scene held before is not kept.
    readScene(file, "(check)", label, &errors);
    return errors;
}

std::map<std::string, Json> Engine::sceneSections() const {
    std::map<std::string, Json> sections;
    // If two services list the same key, the later one's schema stays, matching the owner that
    // `readScene` picks.
    for (auto& e : services_)
        for (auto& key : e.service->sceneSections()) sections[key] = e.service->sceneSectionSchema(key);
    return sections;
}

void Engine::readScene(const Json& file, const std::string& name, const std::string& label,
                       std::vector<SceneError>* errors) {
    // Returns when collecting, so the code after each call must itself skip the bad part.
    auto problem = [&](const std::string& pointer, const std::string& what) {
        if (!errors) throw SceneError(label, pointer, what);
        errors->emplace_back(label, pointer, what);
    };
    if (!file.is_object()) {
        problem("", "a scene file must be a JSON object with an \"objects\" array");
        return;
    }
    // Owners are found for all keys before any section is read, so in a real load an unknown key
    // throws before a service has taken in anything.
    std::vector<std::pair<Service*, std::string>> sections;
    for (auto& [key, value] : file.items()) {
        if (key == "objects") continue;
        Service* owner = nullptr;
        for (auto& e : services_) {
            auto keys = e.service->sceneSections();
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) owner = e.service.get();
        }
        if (!owner) {
            problem("/" + key, "unknown field '" + key + "' of a scene");
            continue;
        }
        sections.emplace_back(owner, key);
    }
    for (auto& [service, key] : sections) {
        try {
            service->readSceneSection(key, file[key]);
        } catch (const FieldError& e) {
            // The service's pointer is relative to its section: "/2" under key "k" becomes "/k/2".
            problem("/" + key + e.pointer, e.what());
        }
    }
    // Sections are read before this call, so a bad one throws while the old scene still stands. It
    // also means a service must not drop here what it has just read for the new scene.
    if (!errors) eachService([](Service& s) { s.sceneUnloading(); });
    scene_->clearForLoad(name);
    static const Json kNoObjects = Json::array();
    auto objects = file.find("objects");
    buildSceneObjects(*this, objects != file.end() ? *objects : kNoObjects, label, errors);
    if (!errors) eachService([](Service& s) { s.sceneLoaded(); });
}

void Engine::frame(float realSeconds) {
    int steps = time_.beginFrame(realSeconds);
    eachService([](Service& s) { s.beginFrame(); });
    // Components start before their first physics step as well as before their first update.
    if (steps > 0) scene_->runStarts();
    // With 3 steps, components and then services step three times in turn before the single
    // update; with 0, physics is skipped this frame.
    for (int i = 0; i < steps; ++i) {
        scene_->forEachStarted(Scene::Hook::PhysicsStep, [](Component& c) { c.onPhysicsStep(); });
        eachService([](Service& s) { s.physicsStep(GameTime::kPhysicsStep); });
    }
    // Needed again for frames without a physics step and for components that appeared during the
    // steps.
    scene_->runStarts();
    scene_->forEachStarted(Scene::Hook::Update, [](Component& c) { c.onUpdate(); });
    eachService([](Service& s) { s.afterUpdate(); });
    scene_->sequences().step();
    eachService([](Service& s) { s.animate(); });
    scene_->forEachStarted(Scene::Hook::LateUpdate, [](Component& c) { c.onLateUpdate(); });
    eachService([](Service& s) { s.render(); });
    scene_->collectRemovals();
    eachService([](Service& s) { s.endFrame(); });
    if (!pendingScene_.empty()) {
        // The request is emptied before loading, so a failed load is not retried next frame and a
        // request made during the load survives.
        std::string name = std::exchange(pendingScene_, {});
        // A button that leads to a scene that is not there must not end the game: the player stays
        // where they are. A scene file that is there but broken still stops the run.
        std::filesystem::path file;
        try {
            file = sceneFile(name);
        } catch (const SceneError& e) {
            Log::error(std::string("cannot load ") + e.what() + "; staying in scene '" + scene_->name() + "'");
            return;
        }
        loadSceneFile(name, file);
    }
}

}  // namespace ta
