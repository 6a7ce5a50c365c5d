/*
 * Runs an engine for tests on a private temporary preferences folder. The constructor fixes the
 * locale and fills in missing asset roots, then restart() builds the engine that load, step and
 * object act on. The folder belongs to the fixture, so it outlives each engine.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/core/preference_store.h"

namespace ta::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path_ = fs::temp_directory_path() / ("tank-arena-test-" + std::to_string(rd()));
        // False means the folder already exists, so another number is drawn.
        if (fs::create_directories(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void useEnglishDevice() {
    // These outrank LANG, so one left set would override the line below.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
    setenv("LANG", "en_US.UTF-8", 1);
}

Fixture::Fixture(FixtureOptions options) : options_(std::move(options)) {
    useEnglishDevice();
    if (options_.assetRoots.empty()) options_.assetRoots = {fs::path(TA_TEST_DIR) / "assets", TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    restart();
}

Fixture::~Fixture() = default;

void Fixture::restart() {
    // The old engine is destroyed before its successor opens the same preferences file; references
    // to it end here.
    engine_.reset();
    EngineConfig config;
    config.assetRoots = options_.assetRoots;
    config.prefsFile = PreferenceStore::fileIn(prefs_.path());
    config.seed = options_.seed;
    engine_ = std::make_unique<Engine>(config);
    if (options_.setUpEngine) options_.setUpEngine(*engine_);
}

void Fixture::load(const std::string& sceneJson, const std::string& name) {
    engine_->loadSceneFromJson(Json::parse(sceneJson), name, name + ".json");
}

void Fixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->frame(dt);
}

// The cast truncates, so half a frame is added: 0.5 s at 1/60 gives 30 frames even when the
// quotient lands just under.
void Fixture::run(float seconds, float dt) { step(static_cast<int>(seconds / dt + 0.5f), dt); }

SceneObject& Fixture::object(const std::string& name) {
    SceneObject* o = scene().find(name);
    if (!o) {
        ADD_FAILURE() << "no active object named " << name;
        throw std::runtime_error("no active object named " + name);
    }
    return *o;
}

}  // namespace ta::test
