#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/run_session.h"

namespace ta {

/// Everything the command line decides.
struct RunOptions {
    std::string scene = "MainMenu";
    bool headless = false;
    std::optional<long> frames;  // run until the game quits when absent (windowed)
    double dt = 1.0 / 60.0;      // frame duration of a headless run
    uint32_t seed = 1;
    std::filesystem::path prefsDir;   // empty: the user's data folder
    std::filesystem::path assetsDir;  // empty: the project's assets folder
    SessionFiles files;
    int windowWidth = 1280, windowHeight = 720;
    int screenWidth = 1280, screenHeight = 720;  // the virtual screen of a headless run
    std::filesystem::path screenshot;             // PNG of the last frame of a windowed run
    std::string quality;                          // graphics quality of this run; empty: the stored one
    int autoplayLevels = 0;                       // the bot plays this many levels (0: a person plays)
    Hand autoplayHand = Hand::Pointer;            // what the bot plays with
    BotStyle autoplayStyle = BotStyle::Fighter;   // how the bot plays once the exit shows
    bool watch = false;                           // load the scene again when its files change
    bool debugDraw = false;                       // start with the debug view on (F3 switches it)
    std::set<std::string> given;                  // the flags on the command line, such as "--seed"
    bool printSceneSchema = false;
    std::vector<std::filesystem::path> checkFiles;  // --check: load these without running them
};

/// Reads the command line into `options`. Returns -1 to go on, or the exit code: 0 after --help,
/// 2 (with the usage on stderr) for an unknown or malformed flag.
int parseCommandLine(int argc, char** argv, RunOptions& options);

/// "tank-arena VERSION (commit HASH)": --version, and the build the program cache is kept for.
std::string versionText();

/// Runs the game as the options say; returns the exit code (1 for a broken file or script, 3 when
/// the autoplay bot ran out of frames).
int runGame(const RunOptions& options);

/// The folders the game reads its assets from: `assetsDir` when given, then the installed data
/// folder (`../share/tank-arena` beside the program) or, run from the build tree, the project's
/// assets and the build's generated ones.
std::vector<std::filesystem::path> assetRoots(const std::filesystem::path& assetsDir);

}  // namespace ta
