// Level1 won through the program: two rockets kill the two mummies that stand still, the three
// that walk are struck down by the script, the portal opens and the tank drives into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

const Json* named(const Json& frame, const std::string& name) {
    for (const Json& o : frame["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

bool logged(const Json& frame, const std::string& text) {
    for (const Json& l : frame["log"])
        if (l["text"] == text) return true;
    return false;
}

std::optional<size_t> firstFrame(const std::vector<Json>& trace, const std::function<bool(const Json&)>& holds) {
    for (size_t i = 0; i < trace.size(); ++i)
        if (holds(trace[i])) return i;
    return std::nullopt;
}

// win_level1.jsonl: start at frame 5; from the tank at (0, -10) a drag away from MummyGuard at
// (-12, -16) released at frame 26, and one away from MummyCrypt at (14, -17) released at frame
// 126; doDamage 100 to MummyRoamer, MummyPatrol and MummyMarcher at frames 220 to 240; taps
// along the way to the portal at (5, 17.5), the last at frame 860.
TEST(Level1Win, KillingTheCountedMummiesOpensThePortalAndDrivingInCompletesTheLevel) {
    TempDir prefs;
    GameRun run = runGame({"--scene", "level1", "--frames", "1100", "--input",
                           (fs::path(TA_E2E_DIR) / "scripts" / "win_level1.jsonl").string(), "--trace-objects",
                           "Tank,Portal,LevelCompletePanel,CompleteNextButton,EnemiesLeft,MummyGuard,MummyCrypt"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json>& t = run.trace;
    ASSERT_EQ(t.size(), 1100u);
    auto text = [&](size_t f) {
        return (*named(t[f], "EnemiesLeft"))["components"]["Text"]["text"].get<std::string>();
    };
    auto portalOpen = [&](size_t f) { return (*named(t[f], "Portal"))["active"].get<bool>(); };

    EXPECT_EQ(text(10), "5");
    EXPECT_FALSE(portalOpen(10));

    // The rockets: each strikes its mummy, which dies once and counts once.
    auto guardHit = firstFrame(t, [&](const Json& f) { return logged(f, "Collision=MummyGuard"); });
    auto cryptHit = firstFrame(t, [&](const Json& f) { return logged(f, "Collision=MummyCrypt"); });
    ASSERT_TRUE(guardHit && cryptHit) << "a rocket missed its mummy";
    EXPECT_TRUE((*named(t[*guardHit], "MummyGuard"))["components"]["mummy"]["died"]);
    EXPECT_EQ(text(*guardHit + 1), "4");
    EXPECT_EQ(text(*cryptHit + 1), "3");
    EXPECT_FALSE(portalOpen(*cryptHit + 1));

    // The last counted death opens the portal.
    auto open = firstFrame(t, [&](const Json& f) { return (*named(f, "Portal"))["active"].get<bool>(); });
    ASSERT_TRUE(open);
    EXPECT_GE(*open, 240u);
    EXPECT_LE(*open, 242u);
    EXPECT_EQ(text(*open + 1), "Victory!");
    EXPECT_NE(named(t[*guardHit + 178], "MummyGuard"), nullptr);
    EXPECT_EQ(named(t[*guardHit + 182], "MummyGuard"), nullptr) << "removed three seconds after its death";

    // The drive into the portal: the panel, then the freeze half a second later.
    auto complete =
        firstFrame(t, [&](const Json& f) { return (*named(f, "LevelCompletePanel"))["active"].get<bool>(); });
    ASSERT_TRUE(complete) << "the tank never reached the exit";
    EXPECT_GT(*complete, 860u);
    EXPECT_EQ(t[*complete]["timeScale"], 1.0);
    EXPECT_EQ(t[*complete + 28]["timeScale"], 1.0);
    EXPECT_EQ(t[*complete + 31]["timeScale"], 0.0);
    EXPECT_EQ(t.back()["timeScale"], 0.0);
    EXPECT_TRUE((*named(t.back(), "LevelCompletePanel"))["active"]);
    // level1 is the only level so far: no next button, and the progress stays where it was.
    EXPECT_FALSE((*named(t.back(), "CompleteNextButton"))["active"]);
    EXPECT_EQ(run.dump["prefs"].value("maxOpenedLevel", 1), 1);
    EXPECT_EQ(run.dump["prefs"]["maxLevels"], 1);
}

}  // namespace
}  // namespace ta::test

namespace ta::test {
namespace {

// The same win, then the panel's buttons while the game stands frozen behind it.
TEST(Level1Win, ThePanelsReplayAndMenuButtonsWorkWhileTheGameIsFrozen) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"CompleteReplayButton", "level1"}, {"CompleteMenuButton", "MainMenu"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        TempDir prefs, scripts;
        fs::path script = scripts.path() / "win_then_click.jsonl";
        fs::copy_file(fs::path(TA_E2E_DIR) / "scripts" / "win_level1.jsonl", script);
        std::ofstream(script, std::ios::app) << "{\"frame\":1080,\"click\":\"" << c.button << "\"}\n";
        GameRun run = runGame(
            {"--scene", "level1", "--frames", "1090", "--input", script.string(), "--trace-objects", "Portal"}, prefs);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.dump["scene"], c.scene);
        if (std::string(c.scene) == "level1") {
            EXPECT_FALSE((*run.object("LevelCompletePanel"))["active"]);
            EXPECT_FALSE((*run.object("Portal"))["active"]) << "hidden again by the new level's counter";
            EXPECT_EQ((*run.object("EnemiesLeft"))["components"]["Text"]["text"], "5");
        }
    }
}

}  // namespace
}  // namespace ta::test
