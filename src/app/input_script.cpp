/*
 * Reads input scripts, one JSON object per line, into events and an optional header, and turns
 * both back into JSON for writing. Each line passes through `parseJsonFile`, then `parseHeader` or
 * `parseEvent`. The helpers report trouble by throwing `LineError`, which knows nothing of its
 * place; the two public parsers catch it and throw a `ScriptError` with the label and line number.
 * `headerLine` and `eventLine` use the same keys as the parsers, so a key changed on one side must
 * change on the other.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>
#include <variant>

#include "platform/core/json_text.h"
#include "platform/input/device_names.h"

namespace ta {

namespace {

// Has no base class, so a handler for `std::exception` would not catch it: a new caller of these
// helpers needs a handler of its own, as the two public parsers have.
struct LineError {
    std::string problem;
};

// The key is named in each failure, including one from `readFloat`, whose own message does not
// have to say which field it was reading.
float number(const Json& j, const char* key) {
    if (!j.contains(key)) throw LineError{std::string("missing \"") + key + "\""};
    if (!j[key].is_number()) throw LineError{std::string("\"") + key + "\" must be a number"};
    try {
        return readFloat(j[key]);
    } catch (const FieldError& e) {
        throw LineError{std::string("\"") + key + "\": " + e.what()};
    }
}

// Makes a misspelt or misplaced key an error instead of silently ignoring it. Each kind of event
// passes its own list, so a key that suits one kind is still refused on another.
void allowOnly(const Json& j, std::set<std::string> keys) {
    for (auto& [key, value] : j.items())
        if (!keys.count(key)) throw LineError{"unknown key \"" + key + "\""};
}

/// [W, H] in whole pixels, each at least the smallest screen.
std::pair<int, int> screenSize(const Json& j, const char* key) {
    // The caller must have checked that the key is present, since a const lookup does not create
    // it.
    const Json& s = j[key];
    // Array and length are tested before the elements are looked at. The values are compared as
    // `long` and only then taken as `int`, within an upper bound of 100000.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
        s[0].get<long>() < kSmallestScreen || s[1].get<long>() < kSmallestScreen || s[0].get<long>() > 100000 ||
        s[1].get<long>() > 100000)
        throw LineError{std::string("\"") + key + "\" must be [width, height] in whole pixels, each 64 or more"};
    return {s[0].get<int>(), s[1].get<int>()};
}

/// A line without "frame" that names a scene: the header of a recording.
bool isHeader(const Json& j) {
    // Anything that is not an object fails here and goes on to `parseEvent`, which refuses it. So
    // does an object with both "frame" and "scene", because "scene" is no kind of event.
    return j.is_object() && !j.contains("frame") && j.contains("scene");
}

// Relies on `isHeader` having found an object with "scene". The other fields stay unset when their
// keys are absent, which `headerLine` uses to leave them out again.
ScriptHeader parseHeader(const Json& j) {
    allowOnly(j, {"scene", "seed", "screen", "prefs"});
    ScriptHeader h;
    if (!j["scene"].is_string() || j["scene"].get<std::string>().empty())
        throw LineError{"\"scene\" must name a scene"};
    h.scene = j["scene"].get<std::string>();
    if (j.contains("seed")) {
        const Json& seed = j["seed"];
        // The unsigned test refuses -1 and 1.5. The range is checked in 64 bits before narrowing,
        // as 4294967296 would otherwise wrap round to seed 0.
        if (!seed.is_number_unsigned() || seed.get<uint64_t>() > UINT32_MAX)
            throw LineError{"\"seed\" must be a whole number from 0 to 4294967295"};
        h.seed = seed.get<uint32_t>();
    }
    if (j.contains("screen")) {
        auto [w, hgt] = screenSize(j, "screen");
        h.width = w;
        h.height = hgt;
    }
    if (j.contains("prefs")) {
        const Json& prefs = j["prefs"];
        // Iterating over a JSON object visits its values, so the names of the prefs are free and
        // only the values must be numbers.
        if (!prefs.is_object() || !std::all_of(prefs.begin(), prefs.end(), [](const Json& v) { return v.is_number(); }))
            throw LineError{"\"prefs\" must be an object of numbers"};
        h.prefs = prefs;
    }
    return h;
}

InputEvent parseEvent(const Json& j) {
    if (!j.is_object()) throw LineError{"an event must be a JSON object"};
    // A missing, fractional or too large frame ends up as an empty optional, so one message covers
    // them all.
    auto frame = j.contains("frame") ? integerIn<long>(j["frame"]) : std::nullopt;
    if (!frame || *frame < 0) throw LineError{"\"frame\" must be a whole number of 0 or more"};
    InputEvent e{};
    e.frame = *frame;
    // Each `contains` counts as 0 or 1. A line with both "click" and "touches" gives 2 and is
    // refused, as is one with only "frame", which gives 0. Details such as "x", "world" or "down"
    // are not counted; `allowOnly` judges them later.
    int kinds = j.contains("pointer") + j.contains("touches") + j.contains("click") + j.contains("send") +
                j.contains("dt") + j.contains("screen") + j.contains("end") + j.contains("key") + j.contains("pad") +
                j.contains("axis");
    if (kinds != 1)
        throw LineError{"an event has exactly one of \"pointer\", \"touches\", \"click\", \"send\", \"key\", \"pad\", "
                        "\"axis\", \"dt\", \"screen\" or \"end\""};
    // Exactly one kind is present by now, so the order of these branches does not matter, and the
    // last `else` can only be "send". A new kind has to join the count above as well as this
    // chain.
    if (j.contains("dt")) {
        allowOnly(j, {"frame", "dt"});
        e.kind = InputEvent::Kind::Duration;
        const Json& dt = j["dt"];
        // Written as "not at least" so that a NaN, which fails every comparison, would be refused
        // too.
        if (!dt.is_number() || !(dt.get<double>() >= kShortestFrame) || dt.get<double>() > kLongestFrame)
            throw LineError{"\"dt\" must be a number of seconds from 0.0001 to 1"};
        e.seconds = dt.get<float>();
    } else if (j.contains("screen")) {
        allowOnly(j, {"frame", "screen"});
        e.kind = InputEvent::Kind::Screen;
        std::tie(e.width, e.height) = screenSize(j, "screen");
    } else if (j.contains("end")) {
        allowOnly(j, {"frame", "end"});
        e.kind = InputEvent::Kind::End;
        if (j["end"] != true) throw LineError{"\"end\" must be true"};
    } else if (j.contains("pointer")) {
        e.kind = InputEvent::Kind::Pointer;
        const Json& p = j["pointer"];
        // A JSON value that is not a string simply compares unequal to these words, so a number or
        // null reaches the error without a type check of its own.
        if (p == "down") e.phase = PointerPhase::Down;
        else if (p == "move") e.phase = PointerPhase::Move;
        else if (p == "up") e.phase = PointerPhase::Up;
        else throw LineError{"\"pointer\" must be \"down\", \"move\" or \"up\""};
        // A pointer is placed either in the world or on the screen. The two key lists keep the
        // forms apart: "world" together with "x" is an unknown key.
        if (j.contains("world")) {
            allowOnly(j, {"frame", "pointer", "world"});
            const Json& w = j["world"];
            if (!w.is_array() || w.size() != 3 || !std::all_of(w.begin(), w.end(), [](const Json& v) { return v.is_number(); }))
                throw LineError{"\"world\" must be an array of three numbers"};
            try {
                e.world = Vec3(readFloat(w[0]), readFloat(w[1]), readFloat(w[2]));
            } catch (const FieldError& err) {
                throw LineError{std::string("\"world\": ") + err.what()};
            }
        } else {
            allowOnly(j, {"frame", "pointer", "x", "y"});
            e.screen = Vec2(number(j, "x"), number(j, "y"));
        }
    } else if (j.contains("key") || j.contains("pad")) {
        // Keys and pad buttons differ only in the field's name and in the lookup, so they share
        // one branch.
        const bool key = j.contains("key");
        const char* field = key ? "key" : "pad";
        allowOnly(j, {"frame", field, "down"});
        e.kind = key ? InputEvent::Kind::Key : InputEvent::Kind::PadButton;
        std::optional<std::string> name;
        // `name` stays empty for a value that is not a string as well as for an unknown name, so
        // both give the same error. The event keeps the name that the lookup returned, not the
        // text of the script.
        if (j[field].is_string()) name = key ? keyName(j[field].get<std::string>()) : padButtonName(j[field].get<std::string>());
        if (!name)
            throw LineError{key ? "\"key\" must be a key's name as SDL spells it (\"Escape\", \"Return\", \"Up\", \"W\")"
                                : "\"pad\" must be a gamepad button's name as SDL spells it (\"a\", \"b\", \"start\", \"dpup\")"};
        e.device = *name;
        if (!j.contains("down") || !j["down"].is_boolean()) throw LineError{"\"down\" must be true or false"};
        e.down = j["down"].get<bool>();
    } else if (j.contains("axis")) {
        allowOnly(j, {"frame", "axis", "value"});
        e.kind = InputEvent::Kind::PadAxis;
        std::optional<std::string> name;
        if (j["axis"].is_string()) name = padAxisName(j["axis"].get<std::string>());
        if (!name)
            throw LineError{"\"axis\" must be a gamepad axis's name as SDL spells it (\"leftx\", \"lefty\", \"rightx\", "
                            "\"righty\", \"lefttrigger\", \"righttrigger\")"};
        e.device = *name;
        e.value = number(j, "value");
        // The same range holds for sticks and triggers alike, so a negative trigger value is
        // accepted here.
        if (!(e.value >= -1 && e.value <= 1)) throw LineError{"\"value\" must be from -1 to 1"};
    } else if (j.contains("touches")) {
        allowOnly(j, {"frame", "touches"});
        e.kind = InputEvent::Kind::Touches;
        auto touches = integerIn<int>(j["touches"]);
        if (!touches || *touches < 0) throw LineError{"\"touches\" must be a whole number of 0 or more"};
        e.touches = *touches;
    } else if (j.contains("click")) {
        allowOnly(j, {"frame", "click"});
        e.kind = InputEvent::Kind::Click;
        if (!j["click"].is_string() || j["click"].get<std::string>().empty()) throw LineError{"\"click\" must name an object"};
        e.target = j["click"].get<std::string>();
    } else {
        allowOnly(j, {"frame", "send", "to", "arg"});
        e.kind = InputEvent::Kind::Send;
        if (!j["send"].is_string() || j["send"].get<std::string>().empty()) throw LineError{"\"send\" must name an operation"};
        if (!j.contains("to") || !j["to"].is_string()) throw LineError{"\"send\" needs \"to\": the name of an object"};
        e.operation = j["send"].get<std::string>();
        e.target = j["to"].get<std::string>();
        if (j.contains("arg")) {
            const Json& a = j["arg"];
            try {
                // Whole numbers must be tried before numbers in general, because `is_number` is
                // true for both: 3 becomes an int and 3.0 a float. The type matters, since `arg`
                // remembers which one it holds.
                if (a.is_boolean())
                    e.arg = a.get<bool>();
                else if (a.is_number_integer())
                    e.arg = readInteger<int>(a);
                else if (a.is_number())
                    e.arg = readFloat(a);
                else if (a.is_string())
                    e.arg = a.get<std::string>();
                else
                    throw LineError{"\"arg\" must be an integer, a boolean, a number or a string"};
            } catch (const FieldError& err) {
                throw LineError{std::string("\"arg\": ") + err.what()};
            }
        }
    }
    return e;
}

}  // namespace

// The first faulty line ends the parse with an exception, so a caller gets the whole script or
// nothing.
std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& label) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line;
    bool first = true;
    for (int number = 1; std::getline(in, line); ++number) {
        // Blank lines are skipped but still counted, so messages match the line numbers of an
        // editor. They also leave `first` alone, so a header may follow them.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            Json j = parseJsonFile(line, label, number);
            if (isHeader(j)) {
                if (!first) throw LineError{"a header (a line with \"scene\") belongs on the first line"};
                // The header is parsed only to have its faults reported; the result is dropped,
                // and `parseScriptHeader` is the way to get it.
                parseHeader(j);
                first = false;
                continue;
            }
            first = false;
            InputEvent e = parseEvent(j);
            // Stored before the sort, so an event still knows its place in the text after it has
            // moved.
            e.line = number;
            events.push_back(std::move(e));
        } catch (const SceneError& e) {
            throw ScriptError(label + ": line " + std::to_string(number) + ": not valid JSON: " + e.problem);
        } catch (const LineError& e) {
            throw ScriptError(label + ": line " + std::to_string(number) + ": " + e.problem);
        }
    }
    // Lines may stand in any order of frames. The sort must be stable: a "down" and an "up" on the
    // same frame have to keep the order in which they were written.
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return events;
}

std::optional<ScriptHeader> parseScriptHeader(const std::string& text, const std::string& label) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            Json j = parseJsonFile(line, label, number);
            // Only the first line that is not blank is looked at. When it is an event there is no
            // header, and faults further down are left for `parseInputScript` to report. Empty
            // text also gives no header.
            if (!isHeader(j)) return std::nullopt;
            return parseHeader(j);
        } catch (const SceneError& e) {
            throw ScriptError(label + ": line " + std::to_string(number) + ": not valid JSON: " + e.problem);
        } catch (const LineError& e) {
            throw ScriptError(label + ": line " + std::to_string(number) + ": " + e.problem);
        }
    }
    return std::nullopt;
}

namespace {

/// The shortest decimal that reads back as the same float, so that recordings read well.
double shortest(float f) {
    char text[32];
    // Widening 0.1f straight to double would print as 0.10000000149011612. Going through the text
    // "0.1" gives the double that prints as 0.1. `to_chars` writes no terminator, and `strtod`
    // needs one.
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

Json headerLine(const ScriptHeader& h) {
    Json j = {{"scene", h.scene}};
    if (h.seed) j["seed"] = *h.seed;
    // A size is written only when both halves are set, since "screen" is read back as a pair.
    if (h.width && h.height) j["screen"] = {*h.width, *h.height};
    if (h.prefs) j["prefs"] = *h.prefs;
    return j;
}

// Writes the keys that `parseEvent` accepts for the event's kind and no others. The `line` field
// is left out, as it describes where an event was read.
Json eventLine(const InputEvent& e) {
    Json j = {{"frame", e.frame}};
    switch (e.kind) {
        case InputEvent::Kind::Pointer:
            j["pointer"] = e.phase == PointerPhase::Down ? "down" : e.phase == PointerPhase::Up ? "up" : "move";
            // A world position wins if both are set. With neither, only the phase is written, a
            // line that `parseEvent` would refuse for its missing "x".
            if (e.world)
                j["world"] = {shortest(e.world->x), shortest(e.world->y), shortest(e.world->z)};
            else if (e.screen) {
                j["x"] = shortest(e.screen->x);
                j["y"] = shortest(e.screen->y);
            }
            break;
        case InputEvent::Kind::Touches:
            j["touches"] = e.touches;
            break;
        case InputEvent::Kind::Click:
            j["click"] = e.target;
            break;
        case InputEvent::Kind::Send:
            j["send"] = e.operation;
            j["to"] = e.target;
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // A float goes in as a double, so 2.0f is written as 2.0 and reads back as a
                    // float, not an int. An empty argument writes no "arg" at all, and the other
                    // types go in as they are.
                    if constexpr (std::is_same_v<V, float>)
                        j["arg"] = shortest(v);
                    else if constexpr (!std::is_same_v<V, std::monostate>)
                        j["arg"] = v;
                },
                e.arg);
            break;
        case InputEvent::Kind::Duration:
            j["dt"] = shortest(e.seconds);
            break;
        case InputEvent::Kind::Screen:
            j["screen"] = {e.width, e.height};
            break;
        case InputEvent::Kind::End:
            j["end"] = true;
            break;
        case InputEvent::Kind::Key:
            j["key"] = e.device;
            j["down"] = e.down;
            break;
        case InputEvent::Kind::PadButton:
            j["pad"] = e.device;
            j["down"] = e.down;
            break;
        case InputEvent::Kind::PadAxis:
            j["axis"] = e.device;
            j["value"] = shortest(e.value);
            break;
    }
    return j;
}

}  // namespace ta
