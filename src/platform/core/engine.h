#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/asset_store.h"
#include "platform/core/game_time.h"
#include "platform/core/preference_store.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/service.h"

namespace ta {

class Scene;

struct EngineConfig {
    /// Folders of assets, searched in order.
    std::vector<std::filesystem::path> assetRoots;
    /// The preferences file; empty keeps preferences in memory.
    std::filesystem::path prefsFile;
    uint32_t seed = 1;
};

/// Owns the scene, the clock, the preference store, the assets and the services, and runs the
/// frame. One per process (tests make their own).
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    GameTime& time() { return time_; }
    Random& random() { return random_; }
    PreferenceStore& prefs() { return prefs_; }
    AssetStore& assets() { return assets_; }

    /// Loads scenes/NAME.json at the end of this frame (the last request wins). A scene that does
    /// not exist is logged as an error and the current scene stays; a broken one throws.
    void loadScene(const std::string& name);
    /// Loads now; throws SceneError for a broken file. Use outside a frame.
    void loadSceneNow(const std::string& name);
    /// Loads a scene from JSON already in memory; `label` names it in errors.
    void loadSceneFromJson(const Json& file, const std::string& name, const std::string& label);
    /// Reads a scene (as `loadSceneFromJson` does, `label` naming it) without running it, and
    /// returns every problem found instead of stopping at the first. The objects built stay asleep.
    std::vector<SceneError> checkSceneJson(const Json& file, const std::string& label);
    /// The top-level keys of a scene file that the services read, besides "objects", with the
    /// JSON Schema of each.
    std::map<std::string, Json> sceneSections() const;
    /// The name of the scene that a request will load at the end of the frame, or "".
    const std::string& pendingScene() const { return pendingScene_; }

    /// Asks the program to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Runs one frame that lasted `realSeconds` of real time. A requested scene that is there but
    /// broken throws SceneError.
    void frame(float realSeconds);

    /// Adds a service; the engine owns it and calls it in the order of adding.
    template <class S>
    S& addService(std::unique_ptr<S> service) {
        S& ref = *service;
        services_.push_back({&typeid(S), std::move(service)});
        return ref;
    }
    /// The service of type S, or nullptr.
    template <class S>
    S* service() const {
        // Components ask for services every frame: a type's typeid is one object in the
        // program, so its address finds the service without comparing names; the names are
        // compared only when the addresses miss.
        for (auto& [type, s] : services_)
            if (type == &typeid(S)) return static_cast<S*>(s.get());
        for (auto& [type, s] : services_)
            if (*type == typeid(S)) return static_cast<S*>(s.get());
        return nullptr;
    }

private:
    struct Entry {
        const std::type_info* type;
        std::unique_ptr<Service> service;
    };
    /// The file of scene NAME; throws SceneError when the name is refused or no folder has it.
    std::filesystem::path sceneFile(const std::string& name) const;
    void loadSceneFile(const std::string& name, const std::filesystem::path& file);
    /// Reads the services' sections of `file` and builds its objects; with `errors`, collects.
    void readScene(const Json& file, const std::string& name, const std::string& label,
                   std::vector<SceneError>* errors);
    template <class Fn>
    void eachService(Fn fn) {
        for (auto& e : services_) fn(*e.service);
    }

    GameTime time_;
    Random random_;
    PreferenceStore prefs_;
    AssetStore assets_;
    std::vector<Entry> services_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
};

}  // namespace ta
