// The labels asset as the game finds it among its resources: whatever it holds, loading gives
// labels or a fresh, empty set with a log line, and never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/platform_setup.h"
#include "localization/labels_data.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;
using namespace ta;

namespace {
fs::path root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerAllTypes();
    Log::setConsoleLevel(LogLevel::Error);
    root = fs::temp_directory_path() / ("tank-arena-labels-fuzz-" + std::to_string(getpid()));
    fs::create_directories(root / "resources");
    std::atexit([] { fs::remove_all(root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(root / LabelsData::kResourceName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto labels = LabelsData::loadOrCreate({root});
    for (const Label& label : labels->ownLabels()) (void)label;
    return 0;
}
