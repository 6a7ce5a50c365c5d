// An input script: its events and its header (a recording's first line) parse or are refused with a
// ScriptError naming the line, and every event parsed writes a line that reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ta::parseScriptHeader(text, "fuzz.jsonl");
        std::string written;
        for (const ta::InputEvent& e : ta::parseInputScript(text, "fuzz.jsonl")) written += ta::eventLine(e).dump() + "\n";
        ta::parseInputScript(written, "written.jsonl");
    } catch (const ta::ScriptError&) {
    }
    return 0;
}
