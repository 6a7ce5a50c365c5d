#pragma once
// The input script of scripted runs: JSON Lines, one event per line, each applied at the start
// of its frame. docs/headless.md describes the format.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/math.h"

namespace ta {

/// Limits that the command line and the script share.
inline constexpr int kSmallestScreen = 64;     // pixels: smaller than this cannot show the interface
inline constexpr double kLongestFrame = 1.0;  // seconds; longer steps make physics and timers meaningless
inline constexpr double kShortestFrame = 1e-4;  // seconds; shorter ones vanish when added to the game clock

enum class PointerPhase { Down, Move, Up };

struct InputEvent {
    enum class Kind { Pointer, Touches, Click, Send, Duration, Screen, End, Key, PadButton, PadAxis };
    Kind kind;
    long frame = 0;
    int line = 0;  // 1-based line of the script
    PointerPhase phase = PointerPhase::Move;
    std::optional<Vec2> screen;  // pixels from the bottom-left corner
    std::optional<Vec3> world;   // a world point, seen through the main camera
    int touches = 0;
    std::string target;     // click: widget name; send: object name
    std::string operation;  // send
    MessageArg arg;         // send
    float seconds = 0;      // duration: how long this frame and the following ones last
    int width = 0, height = 0;  // screen: the size from this frame on
    std::string device;         // key, pad button or pad axis: SDL's name
    bool down = false;          // key, pad button
    float value = 0;            // pad axis, -1 to 1
};

/// The first line of a recorded play session: how it started, so that a replay starts the same.
struct ScriptHeader {
    std::string scene;
    std::optional<uint32_t> seed;
    std::optional<int> width, height;  // the screen (both or neither)
    std::optional<Json> prefs;         // every stored preference when the recording began
};

/// A script that cannot be used; the message names the file and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses a whole script; events come back in frame order (file order within a frame). A header
/// is accepted on the first line and left out.
std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& label);
/// The header of a script, when its first line is one; throws ScriptError for a broken header.
std::optional<ScriptHeader> parseScriptHeader(const std::string& text, const std::string& label);

/// The header's line, as a recording writes it.
Json headerLine(const ScriptHeader& header);
/// The line of one event, as a recording writes it (pointer events at screen points).
Json eventLine(const InputEvent& event);

}  // namespace ta
