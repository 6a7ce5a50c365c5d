/*
 * Turns the program's arguments into RunOptions and says whether the run should go on. Options
 * either bind straight to a field or pass through a validator that checks the text and stores the
 * number itself; what depends on several options is settled after the parse. parseCommandLine
 * returns -1 to go on, 0 when help or the version was printed, and 2 for a bad command line, in
 * which case the options may be partly filled.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <regex>

#include "app/run_options.h"
#include "version.h"

namespace ta {

namespace {

/// Checks a whole number of frames that the run can count (no sign, no overflow).
CLI::Validator frameCount(long& frames) {
    // The validator keeps a reference and writes through it during the parse, so the variable must
    // outlive the parse.
    return CLI::Validator(
        [&frames](std::string& text) -> std::string {
            long value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be used up, so "12a" fails, as does "+5", whose sign from_chars
            // does not take. A number too large for long sets the error, and -5 parses but falls
            // below 1.
            if (error == std::errc() && end == text.data() + text.size() && value >= 1) {
                frames = value;
                return "";
            }
            return "expected a whole number of frames from 1 to " + std::to_string(std::numeric_limits<long>::max()) +
                   ", got '" + text + "'";
        },
        "N");
}

/// Checks a frame duration of kShortestFrame to kLongestFrame seconds.
CLI::Validator frameDuration(double& dt) {
    return CLI::Validator(
        [&dt](std::string& text) -> std::string {
            double value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Comparing this way round also refuses "nan", for which both comparisons are false.
            // Forms such as "1e-2" are accepted, and the decimal sign is a point in every locale.
            if (error == std::errc() && end == text.data() + text.size() && value >= kShortestFrame &&
                value <= kLongestFrame) {
                dt = value;
                return "";
            }
            // The limits are written out here, so they must change together with kShortestFrame
            // and kLongestFrame.
            return "expected a frame duration in seconds from 0.0001 to 1, got '" + text + "'";
        },
        "S");
}

/// Checks "WxH" and stores its numbers in `width` and `height`.
CLI::Validator screenSize(int& width, int& height) {
    return CLI::Validator(
        [&width, &height](std::string& text) -> std::string {
            std::smatch m;
            // At most five digits a side keep stoi from overflowing. Being static, the pattern is
            // compiled once and shared by both options that use it.
            static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
            if (std::regex_match(text, m, pattern)) {
                int w = std::stoi(m[1]), h = std::stoi(m[2]);
                // Two digits can still be too small, as in 50x100. Width and height are stored
                // together or not at all.
                if (w >= kSmallestScreen && h >= kSmallestScreen) {
                    width = w;
                    height = h;
                    return "";
                }
            }
            return "expected WxH of at least 64x64, such as 1280x720";
        },
        "WxH");
}
}  // namespace

std::string versionText() {
    std::string text = std::string("tank-arena ") + TA_VERSION;
    // A build without a commit has an empty string here, and the brackets are then left out.
    if (*TA_COMMIT) text += std::string(" (commit ") + TA_COMMIT + ")";
    return text;
}

int parseCommandLine(int argc, char** argv, RunOptions& o) {
    CLI::App app{"Tank Arena: drive, aim, fire, win."};
    app.get_formatter()->column_width(34);
    // 0 means that --frames was not given, since the validator takes nothing below 1.
    long frames = 0;
    bool version = false;
    // window, screen, framesText and dtText only give the parser somewhere to put the text; their
    // numbers arrive through the validators.
    std::string traceObjects, window, screen, framesText, dtText;
    app.add_option("--scene", o.scene, "Scene to start in")->capture_default_str();
    app.add_flag("--headless", o.headless, "Run without a window or sound device");
    app.add_option("--frames", framesText, "Stop after N frames")->check(frameCount(frames));
    app.add_option("--dt", dtText, "Frame duration of a headless run, in seconds (default 1/60, at most 1)")
        ->check(frameDuration(o.dt));
    app.add_option("--seed", o.seed, "Seed of the random numbers")->capture_default_str();
    app.add_option("--prefs", o.prefsDir, "Folder of the preferences file");
    app.add_option("--assets", o.assetsDir, "Assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--input", o.files.input, "Input script (JSON Lines)")->check(CLI::ExistingFile);
    app.add_option("--dump", o.files.dump, "Write the state of the game to FILE when the run ends");
    app.add_option("--trace", o.files.trace, "Write one state line per frame to FILE");
    app.add_option("--trace-objects", traceObjects, "Objects the trace shows, A,B,... (all when absent)");
    app.add_option("--log", o.files.log, "Write the log to FILE");
    app.add_option("--window", window, "Window size WxH")->check(screenSize(o.windowWidth, o.windowHeight));
    app.add_option("--screen", screen, "Virtual screen of a headless run, WxH")->check(screenSize(o.screenWidth, o.screenHeight));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame of a windowed run");
    // The names must be written exactly so, in lower case, unlike the bot's hand and style below.
    app.add_option("--quality", o.quality, "Graphics quality of this run: low, medium or high (not stored)")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    bool autoplay = false;
    app.add_flag("--autoplay", autoplay, "Let the bot play a level through the pointer");
    // An explicit 0 is refused, which leaves 0 free to mean that no number of levels was given.
    app.add_option("--autoplay-levels", o.autoplayLevels, "Let the bot play N levels in a row")->check(CLI::PositiveNumber);
    // The transformer swaps the name for its Hand value before it is stored, whatever the case:
    // PAD gives Hand::Pad. A new hand needs an entry here to be reachable.
    std::map<std::string, Hand> hands{{"pointer", Hand::Pointer}, {"keyboard", Hand::Keyboard}, {"pad", Hand::Pad}};
    // The option is kept so that its count can be asked after the parse; the stored hand alone
    // cannot tell a given "pointer" from the default.
    auto* autoplayWith = app.add_option("--autoplay-with", o.autoplayHand,
                                        "Let the bot play with the pointer (the default), the keyboard or a pad alone")
        ->transform(CLI::CheckedTransformer(hands, CLI::ignore_case));
    std::map<std::string, BotStyle> styles{{"fighter", BotStyle::Fighter}, {"newcomer", BotStyle::Newcomer}};
    auto* autoplayStyle =
        app.add_option("--autoplay-style", o.autoplayStyle,
                       "Once the exit shows, let the bot fight on as a seasoned player (fighter, the default) or head "
                       "straight for the exit as a newcomer, shooting only at a walker in its way (newcomer)")
            ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case));
    app.add_option("--record", o.files.record, "Write the play session to FILE as an input script");
    app.add_flag("--watch", o.watch,
                 "Load the scene again when its file, or a prefab or data file it read, changes; a headless run "
                 "without --frames then runs in real time until interrupted");
    app.add_flag(
        "--debug-draw", o.debugDraw,
        "Draw the navigation mesh, colliders, paths, sight ranges, way points and enemy states (F3 in a window)");
    app.add_option("--check", o.checkFiles,
                   "Load scene files with their prefabs and data without running them; report every error")
        ->check(CLI::ExistingFile);
    app.add_flag("--print-scene-schema", o.printSceneSchema, "Print the JSON Schema of scene, prefab and data files");
    app.add_flag("--version", version, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s\n\n%s", e.what(), app.help().c_str());
        return 2;
    }
    // Looked at only after a parse that succeeded, so a bad option beside --version still returns
    // 2.
    if (version) {
        std::printf("%s\n", versionText().c_str());
        return 0;
    }
    // Without --frames the field keeps the value it came with.
    if (frames > 0) o.frames = frames;
    // Naming a hand or a style is enough to start the bot: --autoplay-with pad alone plays one
    // level, while with --autoplay-levels 3 the 3 stays.
    if ((autoplay || autoplayWith->count() > 0 || autoplayStyle->count() > 0) && o.autoplayLevels == 0)
        o.autoplayLevels = 1;
    // Notes the options that were really given, since a value equal to its default would not show
    // it.
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0) o.given.insert(option->get_name());
    // Splits at the commas and skips empty names: "A,,B," gives A and B. An empty text never
    // enters the loop and adds no name.
    for (size_t start = 0; start < traceObjects.size();) {
        size_t comma = traceObjects.find(',', start);
        // For the last name comma is npos, and substr cuts the overlong count at the end of the
        // text.
        std::string name = traceObjects.substr(start, comma - start);
        if (!name.empty()) o.files.traceObjects.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return -1;
}

}  // namespace ta
