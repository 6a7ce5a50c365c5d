// A play session recorded with --record and replayed with --input is the same game, frame for
// frame: the bot's session (with the pointer, a pad or the keys) and a scripted one, from stored
// preferences or none, with the frame durations the recording kept.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

struct SessionCase {
    const char* name;
    std::vector<std::string> play;  // what the recorded run is given besides --record
    const char* storedPrefs;        // prefs.json of the recorded run's folder, or nullptr
};

void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordAndReplay : public ::testing::TestWithParam<SessionCase> {};

TEST_P(RecordAndReplay, TheReplayIsTheSameGameFrameForFrame) {
    const SessionCase& c = GetParam();
    TempDir prefs, files, home;
    if (c.storedPrefs) std::ofstream(prefs.path() / "prefs.json") << c.storedPrefs;
    std::string recording = (files.path() / "session.jsonl").string();
    std::vector<std::string> args = c.play;
    args.insert(args.end(), {"--record", recording, "--trace-objects", "Tank"});
    GameRun played = runGame(args, prefs);
    ASSERT_TRUE(played.exitCode == 0 || played.exitCode == 3) << played.errors;

    // The replay needs nothing but the recording: scene, seed, screen and preferences come from
    // its first line, and the preferences it changes stay in memory.
    GameRun replayed = runGameAt({"--input", recording, "--trace-objects", "Tank"}, home);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_TRUE(fs::is_empty(home.path())) << "a replay stores nothing";
    ASSERT_EQ(replayed.trace.size(), played.trace.size());
    for (size_t f = 0; f < played.trace.size(); ++f) ASSERT_EQ(replayed.trace[f], played.trace[f]) << "frame " << f;
    EXPECT_EQ(replayed.dump, played.dump);
    EXPECT_GT(played.dump["frame"].get<long>(), 100);
}

const std::string kDriveAndFire = (fs::path(TA_E2E_DIR) / "scripts" / "drive_and_fire.jsonl").string();

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordAndReplay,
    ::testing::Values(SessionCase{"TheBotOnLevel4", {"--scene", "level4", "--autoplay", "--frames", "900"}, nullptr},
                      SessionCase{"TheBotWithAPadOnLevel2", {"--scene", "level2", "--autoplay-with", "pad", "--frames", "900"}, nullptr},
                      SessionCase{"TheBotWithTheKeysFromTheMenu",
                                  {"--scene", "MainMenu", "--autoplay-with", "keyboard", "--frames", "900"}, nullptr},
                      SessionCase{"AScriptWithClicksAndWorldPoints",
                                  {"--scene", "level1", "--frames", "240", "--input", kDriveAndFire, "--seed", "7"},
                                  R"({"zoom": 30.0, "maxOpenedLevel": 2, "SoundFX": 0})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Replay, FramesLastAsLongAsTheRecordingSaysAndTheRunEndsWhereItEnded) {
    TempDir prefs, files;
    fs::path script = files.path() / "session.jsonl";
    std::ofstream(script) << R"({"scene": "level1", "seed": 3, "screen": [720, 1280]})" << '\n'
                          << R"({"frame": 0, "dt": 0.01})" << '\n'
                          << R"({"frame": 2, "click": "StartButton"})" << '\n'
                          << R"({"frame": 4, "dt": 0.05})" << '\n'
                          << R"({"frame": 9, "end": true})" << '\n';
    GameRun run = runGame({"--input", script.string(), "--trace-objects", "Tank"}, prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dump["scene"], "level1");
    EXPECT_EQ(run.dump["frame"], 9);
    ASSERT_EQ(run.trace.size(), 10u);
    // Time runs once the start button has been pressed in frame 2: 0.01 in frame 3, then 0.05.
    EXPECT_NEAR(run.trace[3]["time"].get<double>(), 0.01, 1e-6);
    EXPECT_NEAR(run.dump["time"].get<double>(), 0.01 + 6 * 0.05, 1e-6);
}

}  // namespace
}  // namespace ta::test
