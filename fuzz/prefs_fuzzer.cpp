// A preferences file as the game finds it on disk: whatever it holds, opening the store must
// neither crash nor lose the file (a bad one is moved aside), and every key reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"

namespace fs = std::filesystem;
using namespace ta;

namespace {
fs::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setConsoleLevel(LogLevel::Error);
    folder = fs::temp_directory_path() / ("tank-arena-prefs-fuzz-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::atexit([] { fs::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    const fs::path file = PreferenceStore::fileIn(folder);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PreferenceStore prefs(file);
    for (auto& [key, value] : prefs.values().items()) {
        prefs.getInt(key, 0);
        prefs.getFloat(key, 0);
    }
    // Nothing is lost: the bytes are still on disk, in place or moved aside.
    if (!fs::exists(file) && !fs::exists(fs::path(file) += ".corrupt")) __builtin_trap();
    return 0;
}
