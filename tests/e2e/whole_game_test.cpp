// The whole game from the menu, with one preference folder: the menu's continue button opens the
// highest open level, each completed level opens the next and its next button goes there, the
// last level's panel has no next button, and the progress survives restarts of the program.
// From every level the options panel leads back to the menu and out of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> completedLevels(const std::string& output) {
    std::vector<std::string> levels;
    std::regex line("autoplay: (level\\d) complete in \\d+ frames");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        levels.push_back((*it)[1]);
    return levels;
}

Json pref(const GameRun& run, const std::string& key) {
    return run.dump["prefs"].value(key, Json());
}

bool nextButtonShown(const GameRun& run) {
    const Json* button = run.object("CompleteNextButton");
    return button && (*button)["activeInHierarchy"] == true;
}

TEST(WholeGame, FourLevelsFromTheMenuWithRestartsOfTheProgramBetween) {
    TempDir prefs;
    auto play = [&](const std::string& levels) {
        return runGame(
            {"--scene", "MainMenu", "--autoplay-levels", levels, "--frames", "30000", "--trace-objects", "none"},
            prefs);
    };

    // A fresh installation: continue opens level1; winning it opens level2.
    GameRun first = play("1");
    ASSERT_EQ(first.exitCode, 0) << first.errors << first.output;
    EXPECT_TRUE(first.logged("level1")) << "the menu's continue starts level1";
    EXPECT_EQ(completedLevels(first.output), std::vector<std::string>{"level1"});
    EXPECT_TRUE(nextButtonShown(first));
    EXPECT_EQ(pref(first, "maxOpenedLevel"), 2);

    // After a restart continue opens level2; its next button leads on to level3.
    GameRun second = play("2");
    ASSERT_EQ(second.exitCode, 0) << second.errors << second.output;
    EXPECT_TRUE(second.logged("level2"));
    EXPECT_FALSE(second.logged("level1"));
    EXPECT_EQ(completedLevels(second.output), (std::vector<std::string>{"level2", "level3"}));
    EXPECT_EQ(second.dump["scene"], "level3");
    EXPECT_EQ(pref(second, "maxOpenedLevel"), 4);

    // The last level: its panel shows no next button and the progress stays at 4.
    GameRun last = play("1");
    ASSERT_EQ(last.exitCode, 0) << last.errors << last.output;
    EXPECT_TRUE(last.logged("level4"));
    EXPECT_EQ(completedLevels(last.output), std::vector<std::string>{"level4"});
    EXPECT_FALSE(nextButtonShown(last));
    EXPECT_EQ(pref(last, "maxOpenedLevel"), 4);
    EXPECT_EQ(last.dump["timeScale"], 0.0) << "frozen behind the last panel";
}

class LevelMenu : public ::testing::TestWithParam<int> {};

TEST_P(LevelMenu, TheOptionsPanelLeadsToTheMenuAndOutOfTheGame) {
    const std::string level = "level" + std::to_string(GetParam());
    TempDir prefs, files;
    auto script = [&](const std::string& name, const std::vector<std::string>& clicks) {
        fs::path path = files.path() / (name + ".jsonl");
        std::ofstream out(path);
        int frame = 2;
        for (const std::string& c : clicks) out << R"({"frame": )" << (frame += 3) << R"(, "click": ")" << c << "\"}\n";
        return path.string();
    };
    GameRun menu = runGame({"--scene", level, "--frames", "40", "--input",
                            script("menu", {"StartButton", "OptionsButton", "MainMenuButton", "PrivacyButton"}),
                            "--trace-objects", "none"},
                           prefs);
    ASSERT_EQ(menu.exitCode, 0) << menu.errors;
    EXPECT_TRUE(menu.logged("toMainMenu"));
    EXPECT_TRUE(menu.logged("PrivacePolicy")) << "the menu it reached works";
    EXPECT_EQ(menu.dump["scene"], "PrivacePolicy");

    GameRun quit = runGame({"--scene", level, "--frames", "40", "--input",
                            script("quit", {"StartButton", "OptionsButton", "QuitButton"}), "--trace-objects", "none"},
                           prefs);
    ASSERT_EQ(quit.exitCode, 0) << quit.errors;
    EXPECT_LT(quit.dump["frame"].get<int>(), 39) << "the game ended at the quit button";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelMenu, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace ta::test
