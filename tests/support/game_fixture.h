#pragma once
// A fixture whose engines carry every service and every game type, as the program has them, with
// helpers that drive the pointer the way a player does.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "support/fixture.h"

namespace ta::test {

/// The asset roots of the test game: four small levels of its own ("level1" to "level4"), the test
/// prefabs and data, and the generated sounds. The shipped assets are left out, so that its levels
/// never stand in for the shipped ones, today's or those still to come.
std::vector<std::filesystem::path> testGameAssets();

/// The game's own assets alone, not the test assets (which have a level1 of their own), on a
/// headless screen of that size: what a player gets.
FixtureOptions shippedGameOptions(int screenWidth = 1280, int screenHeight = 720);

class GameFixture : public Fixture {
public:
    /// An engine on `assetRoots`; empty: the test assets, then the shipped ones.
    explicit GameFixture(std::vector<std::filesystem::path> assetRoots = {});

    /// Loads scenes/NAME.json from the fixture's asset roots now.
    void loadScene(const std::string& name);
    Input& input();
    /// Where a world point appears on the screen through the main camera.
    Vec2 screenOf(Vec3 world);
    /// The first object with that name, active or not; fails the test when there is none.
    SceneObject& named(const std::string& name);
    /// The centre of an active interface object on the screen.
    Vec2 centreOf(const std::string& widget);

    /// Presses at `at`, holds still for `holdFrames` frames, releases: one frame per step.
    void tap(Vec2 at, int holdFrames = 1);
    /// Presses at `from`, moves to `to` over `frames` frames, releases at `to`.
    void drag(Vec2 from, Vec2 to, int frames = 10);
    /// A press and release on an interface object.
    void click(const std::string& widget);
    /// Lets the level run: the start button of the start panel.
    void start() { click("StartButton"); }
};

}  // namespace ta::test
