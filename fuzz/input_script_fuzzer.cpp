// An input script: it parses into events or is refused with a ScriptError naming its line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ta::parseInputScript(text, "fuzz.jsonl");
    } catch (const ta::ScriptError&) {
    }
    return 0;
}
