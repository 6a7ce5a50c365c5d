#pragma once
// The test fixture: an engine on a temporary preferences folder, a scene built from a short JSON
// string or in code, frames stepped at a fixed duration, and the log captured.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta::test {

/// A folder under the system's temporary directory, removed when it goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Sets the device's language for this process and the programs it starts to English, whatever
/// the machine's own locale, so that the game's texts read the same on every machine.
void useEnglishDevice();

/// Options of a test engine. `assetRoots` defaults to the project's test assets, then its assets.
struct FixtureOptions {
    std::vector<std::filesystem::path> assetRoots;
    uint32_t seed = 1;
    /// Runs on every new engine before anything loads (to add services, for instance).
    std::function<void(Engine&)> setUpEngine = nullptr;
};

class Fixture {
public:
    explicit Fixture(FixtureOptions options = {});
    ~Fixture();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    const LogCapture& log() const { return log_; }
    const std::filesystem::path& prefsDir() const { return prefs_.path(); }

    /// Builds a scene from JSON text (the same format as a scene file) named `name`.
    void load(const std::string& sceneJson, const std::string& name = "Test");
    /// Runs `frames` frames of `dt` seconds each.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    /// Runs frames until `seconds` of real time have passed.
    void run(float seconds, float dt = 1.0f / 60.0f);
    /// The active object with that name; fails the test when there is none.
    SceneObject& object(const std::string& name);
    /// Starts a new engine on the same preferences folder (a restart of the program).
    void restart();

private:
    FixtureOptions options_;
    TempDir prefs_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace ta::test
