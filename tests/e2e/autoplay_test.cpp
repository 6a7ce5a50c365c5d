// The bot wins every level by playing it through the pointer, within a bounded number of frames,
// and says how many it took.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <stdexcept>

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

/// The object of that name in a trace line.
const Json& traced(const Json& line, const std::string& name) {
    for (const Json& o : line["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no " + name + " in the trace line");
}

/// The flat distance between the tank and the portal in a trace line.
double exitDistance(const Json& line) {
    const Json &a = traced(line, "Tank")["position"], &b = traced(line, "Portal")["position"];
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

double tankHealth(const Json& line) {
    return traced(line, "Tank")["components"]["Player1"]["_health"].get<double>();
}

class NewcomerAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(NewcomerAutoplay, TheWayFromTheOpeningToTheExitIsReportedAsTheTraceShowsIt) {
    const std::string level = "level" + std::to_string(GetParam());
    TempDir prefs;
    GameRun run = runGame({"--scene", level, "--autoplay-style", "newcomer", "--frames", std::to_string(kFrameBudget),
                           "--trace-objects", "Tank,Portal"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.output;
    long complete = framesReported(run.output, level);
    std::smatch opened, way;
    ASSERT_TRUE(std::regex_search(run.output, opened,
                                  std::regex("the exit opened in " + level + " at frame (\\d+), (\\d+) units away")))
        << run.output;
    ASSERT_TRUE(std::regex_search(run.output, way, std::regex("the way out of " + level + " took ([0-9.]+) s: (\\d+) hits?")))
        << run.output;
    const long from = std::stol(opened[1]);
    ASSERT_GT(complete, from);
    ASSERT_LE(static_cast<size_t>(complete), run.trace.size());

    // The exit shows from that frame on. The line, written as that frame began, gives the way in
    // whole units as the frame before left it.
    EXPECT_EQ(traced(run.trace[from], "Portal")["activeInHierarchy"], true);
    EXPECT_NEAR(exitDistance(run.trace[from - 1]), std::stod(opened[2]), 0.5);
    // The way lasts from the opening to the panel, and its hits are the drops of the tank's health.
    EXPECT_NEAR(std::stod(way[1]), static_cast<double>(complete - from) / 60, 0.05);
    int hits = 0;
    for (long f = from + 1; f < complete; ++f)
        if (tankHealth(run.trace[f]) < tankHealth(run.trace[f - 1])) ++hits;
    EXPECT_EQ(std::stoi(way[2]), hits);
    // It drove in: the tank's hull touches the portal's box (3 units across and deep).
    EXPECT_LT(exitDistance(run.trace[complete - 1]), 4);
}

INSTANTIATE_TEST_SUITE_P(CrossedLevels, NewcomerAutoplay, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace ta::test
