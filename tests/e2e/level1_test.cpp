// The first level played through the program: the start panel, a tap that drives the tank, a drag
// from the tank that fires a rocket into the crates ahead, and every control of the interface.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

std::string script(const std::string& name) {
    return (fs::path(TA_E2E_DIR) / "scripts" / name).string();
}

int countNamed(const Json& frame, const std::string& name) {
    int n = 0;
    for (const Json& o : frame["objects"])
        if (o["name"] == name) ++n;
    return n;
}

/// The last object with that name in a frame: a copy comes after its template.
const Json* lastNamed(const Json& frame, const std::string& name) {
    const Json* found = nullptr;
    for (const Json& o : frame["objects"])
        if (o["name"] == name) found = &o;
    return found;
}

bool frameLogged(const Json& frame, const std::string& text) {
    for (const Json& l : frame["log"])
        if (l["text"] == text) return true;
    return false;
}

/// The first frame index from `from` on for which `holds` is true.
std::optional<size_t> firstFrame(const std::vector<Json>& trace, size_t from,
                                 const std::function<bool(const Json&)>& holds) {
    for (size_t i = from; i < trace.size(); ++i)
        if (holds(trace[i])) return i;
    return std::nullopt;
}

double horizontalDistance(const Json& position, double x, double z) {
    return std::hypot(position[0].get<double>() - x, position[2].get<double>() - z);
}

// drive_and_fire.jsonl: start at frame 5; tap (0, -0.6, -6) on the floor's collider, 4 units ahead
// of the tank, at frames 10 to 12; press on the tank at frame 150 and drag 5 units back, releasing
// at frame 156. CrateA stands 5 units ahead of the tank's destination.
TEST(Level1, TheTankDrivesToATapAndADragFromItFiresARocketIntoTheCrates) {
    TempDir prefs;
    GameRun run = runGame({"--scene", "level1", "--frames", "240", "--input", script("drive_and_fire.jsonl"),
                           "--trace-objects", "Tank,rocket,RocketImpact,TapMarker,Main Camera"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.trace.size(), 240u);
    const std::vector<Json>& t = run.trace;
    const int rockets = countNamed(t[0], "rocket"), impacts = countNamed(t[0], "RocketImpact"),
              markers = countNamed(t[0], "TapMarker");

    EXPECT_EQ(t[4]["timeScale"], 0.0) << "the level waits behind its start panel";
    EXPECT_EQ(t[7]["timeScale"], 1.0);

    // The tap: a marker where it landed for half a second, and the tank on its way with its engine.
    ASSERT_EQ(countNamed(t[12], "TapMarker"), markers + 1);
    EXPECT_LT(horizontalDistance((*lastNamed(t[12], "TapMarker"))["position"], 0, -6), 0.05);
    EXPECT_EQ(countNamed(t[12 + 31], "TapMarker"), markers);
    const Json& driving = (*lastNamed(t[40], "Tank"))["components"]["AudioSource"];
    EXPECT_EQ(driving["clip"], "sounds/engine.wav");
    EXPECT_EQ(driving["_playing"], true);

    // Arrived well before the press, engine quiet.
    const Json& arrived = *lastNamed(t[149], "Tank");
    EXPECT_LT(horizontalDistance(arrived["position"], 0, -6), 0.1);
    EXPECT_EQ(arrived["components"]["AudioSource"]["clip"], nullptr);

    // The camera has caught up with the tank and rests at its offset; the drag that starts on the
    // tank leaves it where it is.
    const Json& camera = (*lastNamed(t[149], "Main Camera"))["position"];
    const Json& tank = arrived["position"];
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(camera[axis].get<double>() - tank[axis].get<double>(), axis == 0 ? 0 : axis == 1 ? 30 : -30, 0.1);
    for (size_t f = 151; f <= 155; ++f)
        EXPECT_EQ((*lastNamed(t[f], "Main Camera"))["position"], camera) << "frame " << f;

    // The release launches one rocket with the shot sound, flying away from the finger.
    auto launch = firstFrame(t, 0, [&](const Json& f) { return countNamed(f, "rocket") == rockets + 1; });
    ASSERT_TRUE(launch);
    EXPECT_EQ(*launch, 156u);
    EXPECT_EQ((*lastNamed(t[*launch], "Tank"))["components"]["AudioSource"]["_voices"], 1);
    double z0 = (*lastNamed(t[*launch], "rocket"))["position"][2].get<double>();
    double z1 = (*lastNamed(t[*launch + 2], "rocket"))["position"][2].get<double>();
    EXPECT_GT(z1 - z0, 0.4);

    // It strikes the crates, leaves its impact effect and is gone long before its three seconds.
    auto impact = firstFrame(t, *launch, [&](const Json& f) { return frameLogged(f, "Collision=CrateA"); });
    ASSERT_TRUE(impact) << "the rocket never struck CrateA";
    EXPECT_LT(*impact - *launch, 30u);
    EXPECT_EQ(countNamed(t[*impact + 1], "rocket"), rockets);
    ASSERT_EQ(countNamed(t[*impact], "RocketImpact"), impacts + 1);
    const Json& effect = *lastNamed(t[*impact], "RocketImpact");
    EXPECT_LT(horizontalDistance(effect["position"], 0, -2), 0.5);
    EXPECT_EQ(effect["components"]["ParticleEffect"]["bursts"], 1);

    // The effect lasts one second of game time.
    auto gone = firstFrame(t, *impact, [&](const Json& f) { return countNamed(f, "RocketImpact") == impacts; });
    ASSERT_TRUE(gone);
    EXPECT_NEAR(static_cast<double>(*gone - *impact), 60, 1);
    EXPECT_EQ(countNamed(t.back(), "rocket"), rockets);
}

/// The state of one named object in the dump.
const Json& dumped(const GameRun& run, const std::string& name) {
    const Json* o = run.object(name);
    if (!o) throw std::runtime_error("no object named " + name + " in the dump");
    return *o;
}

/// A stored preference, or null when the run stored none under that key.
Json pref(const GameRun& run, const std::string& key) {
    return run.dump["prefs"].value(key, Json());
}

int logCount(const GameRun& run, const std::string& text) {
    int n = 0;
    for (const Json& l : run.dump["log"])
        if (l["text"] == text) ++n;
    return n;
}

struct ControlCase {
    const char* name;
    std::vector<std::string> clicks;  // after the start button, three frames apart
    int frames;
    std::function<void(const GameRun&)> check;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<ControlCase>& controlCases() {
    static const std::vector<ControlCase> cases = {
        {"Start",
         {},
         20,
         [](const GameRun& r) {
             EXPECT_EQ(r.dump["timeScale"], 1.0);
             EXPECT_EQ(dumped(r, "BeginPanel")["active"], false);
         }},
        {"Options",
         {"OptionsButton"},
         20,
         [](const GameRun& r) {
             EXPECT_EQ(r.dump["timeScale"], 0.0);
             EXPECT_EQ(dumped(r, "OptionsPanel")["active"], true);
         }},
        {"Resume",
         {"OptionsButton", "CloseOptions"},
         20,
         [](const GameRun& r) {
             EXPECT_EQ(r.dump["timeScale"], 1.0);
             EXPECT_EQ(dumped(r, "OptionsPanel")["active"], false);
         }},
        {"ZoomIn",
         {"OptionsButton", "ZoomPlus", "ZoomPlus"},
         20,
         [](const GameRun& r) { EXPECT_EQ(pref(r, "zoom"), 22.0); }},
        {"ZoomOut", {"OptionsButton", "ZoomMinus"}, 20, [](const GameRun& r) { EXPECT_EQ(pref(r, "zoom"), 28.0); }},
        {"Sound",
         {"OptionsButton", "SoundToggle"},
         20,
         [](const GameRun& r) {
             EXPECT_EQ(pref(r, "SoundFX"), 0);
             EXPECT_TRUE(r.logged("sound=False"));
         }},
        {"AimGuide",
         {"OptionsButton", "AimingButton", "CloseOptions"},
         30,
         [](const GameRun& r) {
             EXPECT_EQ(dumped(r, "BG_Script")["components"]["BG_Script"]["AimingReady"], false);
             EXPECT_EQ(dumped(r, "AimingImage")["active"], false) << "the off badge goes once the guide is on";
         }},
        {"Restart",
         {"OptionsButton", "RestartButton"},
         20 + 240 + 5,
         [](const GameRun& r) {
             EXPECT_TRUE(r.logged("Loaded"));
             EXPECT_EQ(logCount(r, "maxOpenedLevel=1"), 2) << "the level loads again four seconds later";
         }},
        {"Replay",
         {"OptionsButton", "ReplayButton"},
         20,
         [](const GameRun& r) {
             EXPECT_EQ(r.dump["scene"], "level1");
             EXPECT_EQ(logCount(r, "maxOpenedLevel=1"), 2);
         }},
        {"MainMenu",
         {"OptionsButton", "MainMenuButton"},
         20,
         [](const GameRun& r) {
             EXPECT_EQ(r.dump["scene"], "MainMenu");
             EXPECT_TRUE(r.logged("toMainMenu"));
         }},
        {"Quit",
         {"OptionsButton", "QuitButton"},
         40,
         [](const GameRun& r) { EXPECT_LT(r.dump["frame"].get<int>(), 20); }},
    };
    return cases;
}

class Level1Controls : public ::testing::TestWithParam<ControlCase> {};

// Each control is clicked at its centre, so one that is hidden, covered by another widget or bound
// to the wrong operation fails its case. Where the controls sit on screens of other shapes is the
// layout test's concern.
TEST_P(Level1Controls, ReachTheirOperations) {
    const ControlCase& c = GetParam();
    TempDir prefs, scripts;
    fs::path input = scripts.path() / "clicks.jsonl";
    {
        std::ofstream out(input);
        out << R"({"frame":2,"click":"StartButton"})"
            << "\n";
        int frame = 5;
        for (const std::string& name : c.clicks) {
            out << R"({"frame":)" << frame << R"(,"click":")" << name << "\"}\n";
            frame += 3;
        }
    }
    // The checks read the dump; a trace of one object keeps the run short.
    GameRun run = runGame({"--scene", "level1", "--frames", std::to_string(c.frames), "--input", input.string(),
                           "--trace-objects", "BG_Script"},
                          prefs);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    c.check(run);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, Level1Controls, ::testing::ValuesIn(controlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Level1, TheLevelButtonsShowOnlyWhereThereIsALevelToGoTo) {
    for (int opened : {1, 2}) {
        TempDir prefs;
        std::ofstream(prefs.path() / "prefs.json") << R"({"maxOpenedLevel": )" << opened << "}";
        GameRun run = runGame({"--scene", "level1", "--frames", "2", "--trace-objects", "BG_Script"}, prefs);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(dumped(run, "PrevLevel")["active"], false) << "level 1 has no previous level";
        EXPECT_EQ(dumped(run, "NextLevel")["active"], opened >= 2) << "maxOpenedLevel " << opened;
        EXPECT_EQ(dumped(run, "AimingCaption")["active"], false);
        EXPECT_EQ(dumped(run, "LevelCompletePanel")["active"], false);
    }
}

}  // namespace
}  // namespace ta::test
