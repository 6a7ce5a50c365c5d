// A prefab file, placed twice in a scene (once with overrides) and run for a few frames.
#include <cstddef>
#include <cstdint>

#include "fuzz_assets.h"
#include "platform/core/log.h"

using namespace ta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerAllTypes();
    Log::setConsoleLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeAsset("prefabs/fuzz.json", {reinterpret_cast<const char*>(data), size});
    fuzz::runScene(R"({"objects": [{"prefab": "fuzz"}, {"prefab": "fuzz", "position": [2, 0, 0], "active": true}]})");
    return 0;
}
