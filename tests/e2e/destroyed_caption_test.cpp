// The tank's death is told on screen until the level starts again.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

bool captionShown(const Json& frame) {
    for (const Json& o : frame["objects"])
        if (o["name"] == "DestroyedCaption") return o["activeInHierarchy"] == true;
    return false;
}

TEST(DestroyedCaption, ShowsFromTheTanksDeathUntilTheLevelLoadsAgain) {
    TempDir prefs, files;
    auto script = files.path() / "die.jsonl";
    std::ofstream(script) << R"({"frame": 2, "click": "StartButton"})" << '\n'
                          << R"({"frame": 30, "send": "doDamage", "to": "Tank", "arg": 200})" << '\n';
    GameRun run = runGame({"--scene", "level1", "--frames", "300", "--input", script.string(), "--trace-objects",
                           "DestroyedCaption,BG_Script"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.trace.size(), 300u);
    EXPECT_FALSE(captionShown(run.trace[29]));
    EXPECT_TRUE(captionShown(run.trace[30])) << "shown in the frame of the death";
    EXPECT_TRUE(captionShown(run.trace[30 + 230])) << "still shown shortly before the restart";
    // The restart four seconds later brings a fresh level with the caption hidden.
    EXPECT_FALSE(captionShown(run.trace.back()));
    EXPECT_TRUE(run.logged("Loaded"));
}

}  // namespace
}  // namespace ta::test
