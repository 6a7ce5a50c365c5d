// Level1 won through the program: five rockets from the tank kill the five counted mummies, the
// portal opens and the tank drives into it.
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

// win_level1.jsonl: start at frame 5; from the tank at (0, -10), drags away from each mummy,
// released at frames 26 (MummyGuard at (-12, -16)), 126 (MummyCrypt at (14, -17)), and 206, 286
// and 366 ahead of the walking MummyRoamer, MummyMarcher and MummyPatrol where they will be when
// the rocket arrives; then taps along the way to the portal at (5, 17.5), the last at frame 1026.
TEST(Level1Win, KillingTheCountedMummiesOpensThePortalAndDrivingInCompletesTheLevel) {
    TempDir prefs;
    GameRun run = runGame({"--scene", "level1", "--frames", "1300", "--input",
                           (fs::path(TA_E2E_DIR) / "scripts" / "win_level1.jsonl").string(), "--trace-objects",
                           "Tank,Portal,LevelCompletePanel,CompleteNextButton,EnemiesLeft,MummyGuard,MummyCrypt"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Json>& t = run.trace;
    ASSERT_EQ(t.size(), 1300u);
    auto text = [&](size_t f) {
        return (*named(t[f], "EnemiesLeft"))["components"]["Text"]["text"].get<std::string>();
    };
    auto portalOpen = [&](size_t f) { return (*named(t[f], "Portal"))["active"].get<bool>(); };

    EXPECT_EQ(text(10), "5");
    EXPECT_FALSE(portalOpen(10));

    // The rockets: each strikes its mummy, which dies once and counts once; the last opens the
    // portal.
    const char* mummies[] = {"MummyGuard", "MummyCrypt", "MummyRoamer", "MummyMarcher", "MummyPatrol"};
    const char* after[] = {"4", "3", "2", "1", "Victory!"};
    size_t previous = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(mummies[i]);
        auto hit = firstFrame(t, [&](const Json& f) { return logged(f, std::string("Collision=") + mummies[i]); });
        ASSERT_TRUE(hit) << "the rocket missed";
        EXPECT_GT(*hit, previous);
        previous = *hit;
        EXPECT_EQ(text(*hit + 1), after[i]);
        EXPECT_EQ(portalOpen(*hit + 1), i == 4);
    }
    auto guardHit = firstFrame(t, [&](const Json& f) { return logged(f, "Collision=MummyGuard"); });
    EXPECT_TRUE((*named(t[*guardHit], "MummyGuard"))["components"]["mummy"]["died"]);
    EXPECT_NE(named(t[*guardHit + 178], "MummyGuard"), nullptr);
    EXPECT_EQ(named(t[*guardHit + 182], "MummyGuard"), nullptr) << "removed three seconds after its death";

    // The drive into the portal: the panel, then the freeze half a second later.
    auto complete =
        firstFrame(t, [&](const Json& f) { return (*named(f, "LevelCompletePanel"))["active"].get<bool>(); });
    ASSERT_TRUE(complete) << "the tank never reached the exit";
    EXPECT_GT(*complete, 1026u);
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
        std::ofstream(script, std::ios::app) << "{\"frame\":1280,\"click\":\"" << c.button << "\"}\n";
        GameRun run = runGame(
            {"--scene", "level1", "--frames", "1290", "--input", script.string(), "--trace-objects", "Portal"}, prefs);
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
