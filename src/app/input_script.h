#pragma once
// The input script of scripted runs: JSON Lines, one event per line, each applied at the start
// of its frame. docs/headless.md describes the format.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/math.h"

namespace ta {

enum class PointerPhase { Down, Move, Up };

struct InputEvent {
    enum class Kind { Pointer, Touches, Click, Send };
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
};

/// A script that cannot be used; the message names the file and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses a whole script; events come back in frame order (file order within a frame).
std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& label);

}  // namespace ta
