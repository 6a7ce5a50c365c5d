// The bot wins every level by playing it through the pointer, within a bounded number of frames,
// and says how many it took.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

// Ten times what the bot needs today: room for a replanned route or a lost life, yet small
// enough that a bot that has stopped winning fails fast.
constexpr long kFrameBudget = 12000;

/// The frames the bot reported for `level`, or -1 when it reported no completion.
long framesReported(const std::string& output, const std::string& level) {
    std::smatch m;
    std::regex line("autoplay: " + level + " complete in (\\d+) frames");
    return std::regex_search(output, m, line) ? std::stol(m[1]) : -1;
}

class Autoplay : public ::testing::TestWithParam<int> {};

TEST_P(Autoplay, TheBotCompletesTheLevelAndReportsTheFramesItTook) {
    const int n = GetParam();
    const std::string level = "level" + std::to_string(n);
    TempDir prefs;
    GameRun run = runGame({"--scene", level, "--autoplay", "--frames", std::to_string(kFrameBudget), "--trace-objects",
                           "LevelCompletePanel"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.output;
    long frames = framesReported(run.output, level);
    ASSERT_GT(frames, 0) << run.output;
    std::printf("%s: %ld frames\n", level.c_str(), frames);

    // The panel showed in the last frame the bot counted and stayed up until it ended the program.
    const Json* panel = run.object("LevelCompletePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["activeInHierarchy"], true);
    ASSERT_LE(static_cast<size_t>(frames), run.trace.size());
    EXPECT_EQ(run.trace[frames - 2]["objects"][0]["activeInHierarchy"], false);
    EXPECT_EQ(run.trace[frames - 1]["objects"][0]["activeInHierarchy"], true);
    EXPECT_EQ(run.dump["scene"], level) << "no restart, no other scene";
    // The next level opens; after the last one there is none to open or to go to.
    EXPECT_EQ(run.dump["prefs"].value("maxOpenedLevel", 1), n < 4 ? n + 1 : 1);
    EXPECT_EQ((*run.object("CompleteNextButton"))["active"], n < 4);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Autoplay, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace ta::test
