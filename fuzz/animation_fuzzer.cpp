// An animation file, both as a controller of its own and as the clip file a controller's state
// plays, on a model with children, run for a few frames.
#include <cstddef>
#include <cstdint>

#include "fuzz_assets.h"
#include "platform/core/log.h"

using namespace ta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerAllTypes();
    Log::setConsoleLevel(LogLevel::Error);
    fuzz::writeAsset("animation/fuzz_holder.json",
                     R"({"type": "AnimationControllerAsset", "states": [{"name": "Play", "clip": "animation/fuzz.json"}]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeAsset("animation/fuzz.json", {reinterpret_cast<const char*>(data), size});
    const char* model = R"("children": [{"name": "Body", "children": [{"name": "Head"}]}, {"name": "ArmL"}])";
    fuzz::runScene(std::string(R"({"objects": [)") +
                   R"({"name": "A", "components": [{"type": "AnimationController", "controller": "animation/fuzz.json"}], )" +
                   model + "}, " +
                   R"({"name": "B", "components": [{"type": "AnimationController", "controller": "animation/fuzz_holder.json"}], )" +
                   model + "}]}");
    return 0;
}
