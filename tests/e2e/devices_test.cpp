// The keyboard and the gamepad alone, through input scripts on the shipped first level: the start
// panel, the options panel, driving and firing, with rockets as fast as the drag of the same length.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "e2e/run_game.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

/// The script's lines written to a file in `dir`.
std::string writeScript(const TempDir& dir, const std::vector<std::string>& lines) {
    // The file name is fixed, so a second call with the same `dir` would overwrite the first
    // script; the tests give each run a fresh directory. The stream closes as the function
    // returns, so the whole script is on disk before the caller passes the path on, and the path
    // is good for as long as `dir` lives.
    fs::path file = dir.path() / "script.jsonl";
    std::ofstream out(file);
    for (const std::string& l : lines) out << l << '\n';
    return file.string();
}

// Key names go into the JSON without escaping, so they must hold no quotes or backslashes.
// `keyLine(10, "Up", true)` gives {"frame": 10, "key": "Up", "down": true}.
std::string keyLine(int frame, const std::string& key, bool down) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "key": ")" + key + R"(", "down": )" + (down ? "true" : "false") + "}";
}

std::string padLine(int frame, const std::string& button, bool down) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "pad": ")" + button + R"(", "down": )" + (down ? "true" : "false") + "}";
}

// `std::to_string` writes six decimals, so 0.9 becomes 0.900000. A test that lets the stick go
// writes a second line with the value 0.
std::string axisLine(int frame, const std::string& axis, double value) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "axis": ")" + axis + R"(", "value": )" + std::to_string(value) + "}";
}

// The pointer leads into `frame` and is good while that frame lives. It is null when the frame has
// no such object, so a test that dereferences it directly must name the object in
// `--trace-objects`.
const Json* named(const Json& frame, const std::string& name) {
    for (const Json& o : frame["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Speed and heading are both taken on the ground plane; the vertical part of the velocity is left
// out.
struct Shot {
    double speed;
    double degreesLeft;  // of the tank's heading at the start, +z
};

/// The first rocket in flight (the template waits below the arena at rest).
std::optional<Shot> firstShot(const std::vector<Json>& trace) {
    // Frames are walked in order and the first moving rocket ends the search, so the velocity is
    // the one in the earliest traced frame of its flight, and later rockets don't count.
    for (const Json& frame : trace)
        for (const Json& o : frame["objects"]) {
            if (o["name"] != "rocket") continue;
            const Json& v = o["components"]["RigidBody"]["velocity"];
            double x = v[0].get<double>(), z = v[2].get<double>();
            // The minus sign on x makes left positive: a velocity of (-15, 0) on x and z gives 90
            // degrees, (0, 15) gives 0 and (-10.5, 10.5) gives 45. A shot to the right would come
            // out negative.
            if (std::hypot(x, z) > 0) return Shot{std::hypot(x, z), std::atan2(-x, z) * 180 / 3.14159265358979};
        }
    // An empty result is a normal answer: the cases with too short an aim expect it.
    return std::nullopt;
}

// `hand` chooses between key and pad lines in the test and also names the case in failure
// messages.
struct PanelCase {
    const char* hand;
    std::string confirm, pause, resume;  // lines pressed at frames 5, 30 and 50
};

TEST(Devices, ConfirmStartsTheLevelAndEscapeOrStartPausesAndBackResumes) {
    const PanelCase cases[] = {
        {"keyboard", "Return", "Escape", "Escape"},
        {"pad", "a", "start", "b"},
    };
    for (const PanelCase& c : cases) {
        TempDir prefs, files;
        bool pad = std::string(c.hand) == "pad";
        // Gives the press and its release one frame later, so a button is up again long before the
        // next one goes down.
        auto press = [&](int frame, const std::string& what) {
            return std::vector<std::string>{pad ? padLine(frame, what, true) : keyLine(frame, what, true),
                                            pad ? padLine(frame + 1, what, false) : keyLine(frame + 1, what, false)};
        };
        std::vector<std::string> lines;
        // The lines come out in frame order: 5 and 6, 30 and 31, 50 and 51. The first pair is
        // spelled out so that the compiler can tell the type of the list.
        for (auto [frame, what] : {std::pair{5, c.confirm}, {30, c.pause}, {50, c.resume}})
            for (const std::string& l : press(frame, what)) lines.push_back(l);
        GameRun run = runGame({"--scene", "level1", "--frames", "70", "--input", writeScript(files, lines),
                               "--trace-objects", "BeginPanel,OptionsPanel"},
                              prefs);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // The checks below index the trace up to frame 51, so a shorter run has to stop here.
        ASSERT_EQ(run.trace.size(), 70u);
        // Frame 4 is the last one before the confirming press. The other checks look one frame
        // after their press, at 6, 31 and 51, and pair the panel's state with the time scale,
        // since a panel that closed without letting time run again would still leave the level
        // stuck.
        EXPECT_EQ(run.trace[4]["timeScale"], 0) << c.hand << ": the start panel waits";
        EXPECT_FALSE((*named(run.trace[6], "BeginPanel"))["active"].get<bool>()) << c.hand;
        EXPECT_EQ(run.trace[6]["timeScale"], 1) << c.hand;
        EXPECT_TRUE((*named(run.trace[31], "OptionsPanel"))["active"].get<bool>()) << c.hand;
        EXPECT_EQ(run.trace[31]["timeScale"], 0) << c.hand;
        EXPECT_FALSE((*named(run.trace[51], "OptionsPanel"))["active"].get<bool>()) << c.hand;
        EXPECT_EQ(run.trace[51]["timeScale"], 1) << c.hand;
    }
}

struct DriveCase {
    const char* what;
    std::vector<std::string> hold, let;  // at frame 10, at frame 70
    // A direction, not a distance: (-1, 1) has length 1.41 and the test divides by it.
    double dx, dz;                       // the way the tank goes, on the ground
};

TEST(Devices, ADriveKeyOrTheLeftStickDrivesTheTankThatWay) {
    const DriveCase cases[] = {
        {"Up", {keyLine(10, "Up", true)}, {keyLine(70, "Up", false)}, 0, 1},
        {"A and W", {keyLine(10, "A", true), keyLine(10, "W", true)}, {keyLine(70, "A", false), keyLine(70, "W", false)}, -1, 1},
        {"the left stick right", {axisLine(10, "leftx", 0.9)}, {axisLine(70, "leftx", 0)}, 1, 0},
    };
    for (const DriveCase& c : cases) {
        TempDir prefs, files;
        // Return closes the start panel first; the level's time stands still behind it, so without
        // this press the tank would not move.
        std::vector<std::string> lines{keyLine(2, "Return", true), keyLine(3, "Return", false)};
        lines.insert(lines.end(), c.hold.begin(), c.hold.end());
        lines.insert(lines.end(), c.let.begin(), c.let.end());
        GameRun run = runGame({"--scene", "level1", "--frames", "160", "--input", writeScript(files, lines),
                               "--trace-objects", "Tank"},
                              prefs);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // Frame 9 is the last before the drive input begins at frame 10, so the whole journey is
        // measured. The run ends about 90 frames after the input is let go.
        const Json& from = (*named(run.trace[9], "Tank"))["position"];
        const Json& to = (*named(run.trace.back(), "Tank"))["position"];
        double dx = to[0].get<double>() - from[0].get<double>(), dz = to[2].get<double>() - from[2].get<double>();
        double travelled = std::hypot(dx, dz);
        EXPECT_GT(travelled, 2.5) << c.what;
        // The projection of the movement on the wanted direction. For A and W, a move of (-3, 3)
        // gives (3 + 3) / 1.41 = 4.24, equal to the distance travelled, so the ratio below is 1.
        // The limit of 0.95 allows about 18 degrees off course.
        double along = (dx * c.dx + dz * c.dz) / std::hypot(c.dx, c.dz);
        EXPECT_GT(along / travelled, 0.95) << c.what << ": moved " << dx << ", " << dz;
    }
}

struct AimCase {
    const char* what;
    std::vector<std::string> aim;
    std::optional<double> speed;  // 3 per unit of pull, at most 5 units; none: too short to fire
    // Most aims here point left, so a case states the angle only when it differs.
    double degreesLeft = 90;
};

TEST(Devices, AnAimOfTheStickOrTheFireKeyFiresAtTheSpeedOfTheDragOfTheSameLength) {
    // The stick's deflection scales the longest pull: 0.6 of 5 units is 3 units and a speed of 9,
    // while 0.7 on both axes is 0.99 of the way, 4.95 units and 14.85. A deflection of 0.3 pulls
    // 1.5 units, which is too short to fire. The short swing turns for 8 frames of a sixtieth of a
    // second at 240 degrees a second, which is 32 degrees.
    const AimCase cases[] = {
        {"the right stick all the way left, let go", {axisLine(20, "rightx", -1), axisLine(30, "rightx", 0)}, 15},
        {"the right stick up and left", {axisLine(20, "rightx", -0.7), axisLine(20, "righty", -0.7), axisLine(30, "rightx", 0),
                                         axisLine(30, "righty", 0)}, 14.85, 45},
        {"the right stick three fifths", {axisLine(20, "rightx", -0.6), axisLine(30, "rightx", 0)}, 9},
        {"the right stick three fifths, the trigger",
         {axisLine(20, "rightx", -0.6), axisLine(28, "righttrigger", 1), axisLine(40, "rightx", 0)}, 9},
        {"the right stick a little", {axisLine(20, "rightx", -0.3), axisLine(30, "rightx", 0)}, std::nullopt},
        {"Space held with Left until charged", {keyLine(20, "Left", true), keyLine(20, "Space", true), keyLine(70, "Space", false)}, 15},
        // Eight frames of swinging at 240 degrees a second.
        {"Space held with Left for a moment",
         {keyLine(20, "Left", true), keyLine(20, "Space", true), keyLine(28, "Left", false), keyLine(70, "Space", false)}, 15, 32},
        {"Space alone: where the tank faces", {keyLine(20, "Space", true), keyLine(70, "Space", false)}, 15, 0},
        {"Space tapped", {keyLine(20, "Space", true), keyLine(24, "Space", false)}, std::nullopt},
    };
    for (const AimCase& c : cases) {
        TempDir prefs, files;
        std::vector<std::string> lines{keyLine(2, "Return", true), keyLine(3, "Return", false)};
        lines.insert(lines.end(), c.aim.begin(), c.aim.end());
        // The last release in the cases is at frame 70, which leaves 20 frames for the rocket to
        // appear in the trace.
        GameRun run = runGame({"--scene", "level1", "--frames", "90", "--input", writeScript(files, lines),
                               "--trace-objects", "rocket"},
                              prefs);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::optional<Shot> shot = firstShot(run.trace);
        // Comparing presence covers both kinds of case: a missing shot and an unwanted one both
        // fail. It also has to be an assertion that stops, because `shot` is dereferenced below.
        ASSERT_EQ(shot.has_value(), c.speed.has_value()) << c.what;
        if (c.speed) {
            EXPECT_NEAR(shot->speed, *c.speed, 0.15) << c.what;
            // The tolerance is half of the 4 degrees the aim swings in one frame, so a swing that
            // lasts one frame too many or too few fails.
            EXPECT_NEAR(shot->degreesLeft, c.degreesLeft, 2) << c.what;
        }
    }
}

TEST(Devices, TheHowToPlayHintSpeaksOfTheDeviceInHand) {
    struct Case {
        std::vector<std::string> use;
        const char* hint;
    };
    // With no input the hint is the one for touch. The last case uses a key and then the pointer,
    // which shows that the latest device decides and not the first one used.
    const Case cases[] = {
        {{}, "Tap the ground to drive."},
        {{keyLine(3, "Down", true), keyLine(4, "Down", false)}, "Arrows or WASD drive."},
        {{axisLine(3, "lefty", 0.9), axisLine(4, "lefty", 0)}, "The left stick drives."},
        {{keyLine(3, "Down", true), keyLine(4, "Down", false), R"({"frame": 6, "pointer": "down", "x": 5, "y": 5})",
          R"({"frame": 7, "pointer": "up", "x": 5, "y": 5})"},
         "Tap the ground to drive."},
    };
    for (const Case& c : cases) {
        TempDir prefs, files;
        GameRun run = runGame({"--scene", "level1", "--frames", "12", "--input", writeScript(files, c.use),
                               "--trace-objects", "HowToPlay"},
                              prefs);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::string text = (*named(run.trace.back(), "HowToPlay"))["components"]["Text"]["text"];
        // `rfind` from position 0 can match only at the start, so this checks the opening sentence
        // and leaves the rest of the hint free.
        EXPECT_EQ(text.rfind(c.hint, 0), 0u) << text;
    }
}

}  // namespace
}  // namespace ta::test
