/*
 * Extends the basic fixture with registered game types, platform services and a simulated pointer.
 * The option builders register the types at once but add the services through a callback, which
 * runs again for every engine a restart creates. Pointer helpers turn world points or widgets into
 * screen positions, then step a frame after each input change so that the game sees press,
 * movement and release separately.
 */
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include "app/platform_setup.h"
#include "localization/language_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"

namespace ta::test {

namespace {
FixtureOptions gameOptions(std::vector<std::filesystem::path> assetRoots) {
    registerAllTypes();
    FixtureOptions options;
    options.assetRoots = std::move(assetRoots);
    options.setUpEngine = [](Engine& engine) {
        // Every new engine is a new start of the program: no language chosen yet.
        LanguageManager::resetProcessState();
        addPlatformServices(engine, PlatformOptions{});
    };
    return options;
}
}  // namespace

std::vector<std::filesystem::path> testGameAssets() {
    std::filesystem::path tests(TA_TEST_DIR);
    return {tests / "assets" / "test_game", tests / "assets", TA_BUILD_ASSETS};
}

FixtureOptions shippedGameOptions(int screenWidth, int screenHeight) {
    registerAllTypes();
    FixtureOptions options;
    options.assetRoots = {TA_SOURCE_ASSETS, TA_BUILD_ASSETS};
    // The size is captured by value because the callback runs after this function has returned,
    // again at each restart.
    options.setUpEngine = [screenWidth, screenHeight](Engine& engine) {
        addPlatformServices(engine, PlatformOptions{true, screenWidth, screenHeight});
    };
    return options;
}

// An empty list passes through unchanged, and the base constructor then puts in its default roots.
GameFixture::GameFixture(std::vector<std::filesystem::path> assetRoots) : Fixture(gameOptions(std::move(assetRoots))) {}

void GameFixture::loadScene(const std::string& name) { engine().loadSceneNow(name); }

Input& GameFixture::input() {
    Input* input = engine().service<Input>();
    if (!input) throw std::runtime_error("the engine has no input service");
    return *input;
}

Vec2 GameFixture::screenOf(Vec3 world) {
    Camera* camera = Camera::main(scene());
    if (!camera) throw std::runtime_error("the scene has no camera");
    auto at = camera->worldToScreenPoint(world);
    if (!at) throw std::runtime_error("the point is behind the camera");
    return *at;
}

SceneObject& GameFixture::named(const std::string& name) {
    for (SceneObject* o : scene().objects())
        if (o->name() == name) return *o;
    ADD_FAILURE() << "no object named " << name;
    throw std::runtime_error("no object named " + name);
}

Vec2 GameFixture::centreOf(const std::string& widget) {
    Vec4 r = object(widget).get<Widget>()->screenRect();
    // The rectangle holds x, y, width and height: (100, 40, 60, 20) has its centre at (130, 50).
    return Vec2(r.x + r.z / 2, r.y + r.w / 2);
}

// Takes holdFrames + 2 frames: one for the press, the held ones, and one for the release.
void GameFixture::tap(Vec2 at, int holdFrames) {
    input().pressPointer(at);
    step();
    for (int i = 0; i < holdFrames; ++i) step();
    input().releasePointer(at);
    step();
}

void GameFixture::drag(Vec2 from, Vec2 to, int frames) {
    input().pressPointer(from);
    step();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land exactly on the target: with 10 frames the
        // fractions run from 0.1 to 1.
        input().movePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        step();
    }
    input().releasePointer(to);
    step();
}

void GameFixture::click(const std::string& widget) { tap(centreOf(widget), 0); }

}  // namespace ta::test
