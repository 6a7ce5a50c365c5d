#include "app/input_script.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/core/json_text.h"

namespace ta {

namespace {

struct LineError {
    std::string problem;
};

float number(const Json& j, const char* key) {
    if (!j.contains(key)) throw LineError{std::string("missing \"") + key + "\""};
    if (!j[key].is_number()) throw LineError{std::string("\"") + key + "\" must be a number"};
    try {
        return readFloat(j[key]);
    } catch (const FieldError& e) {
        throw LineError{std::string("\"") + key + "\": " + e.what()};
    }
}

void allowOnly(const Json& j, std::set<std::string> keys) {
    for (auto& [key, value] : j.items())
        if (!keys.count(key)) throw LineError{"unknown key \"" + key + "\""};
}

InputEvent parseEvent(const Json& j) {
    if (!j.is_object()) throw LineError{"an event must be a JSON object"};
    auto frame = j.contains("frame") ? integerIn<long>(j["frame"]) : std::nullopt;
    if (!frame || *frame < 0) throw LineError{"\"frame\" must be a whole number of 0 or more"};
    InputEvent e{};
    e.frame = *frame;
    int kinds = j.contains("pointer") + j.contains("touches") + j.contains("click") + j.contains("send");
    if (kinds != 1) throw LineError{"an event has exactly one of \"pointer\", \"touches\", \"click\" or \"send\""};
    if (j.contains("pointer")) {
        e.kind = InputEvent::Kind::Pointer;
        const Json& p = j["pointer"];
        if (p == "down") e.phase = PointerPhase::Down;
        else if (p == "move") e.phase = PointerPhase::Move;
        else if (p == "up") e.phase = PointerPhase::Up;
        else throw LineError{"\"pointer\" must be \"down\", \"move\" or \"up\""};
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

std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& label) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            Json j = parseJsonFile(line, label, number);
            InputEvent e = parseEvent(j);
            e.line = number;
            events.push_back(std::move(e));
        } catch (const SceneError& e) {
            throw ScriptError(label + ": line " + std::to_string(number) + ": not valid JSON: " + e.problem);
        } catch (const LineError& e) {
            throw ScriptError(label + ": line " + std::to_string(number) + ": " + e.problem);
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return events;
}

}  // namespace ta
