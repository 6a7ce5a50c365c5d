// The main menu run as a program: its continue button opens the first level of a new player.
#include <gtest/gtest.h>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

TEST(MainMenu, TheContinueButtonOpensLevel1BehindItsStartPanel) {
    TempDir prefs;
    std::string input = (std::filesystem::path(TA_E2E_DIR) / "scripts" / "menu_play.jsonl").string();
    GameRun run =
        runGame({"--scene", "MainMenu", "--frames", "10", "--input", input, "--trace-objects", "BG_Script"}, prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dump["scene"], "level1");
    EXPECT_EQ(run.dump["prefs"].value("currentLevel", Json()), 1);
    const Json* panel = run.object("BeginPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["active"], true);
    EXPECT_EQ(run.dump["timeScale"], 0.0);
}

TEST(MainMenu, WithoutAClickItStaysOpen) {
    TempDir prefs;
    GameRun run = runGame({"--frames", "10"}, prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dump["scene"], "MainMenu");
}

}  // namespace
}  // namespace ta::test
