// A sound file as the game loads it: read, mixed down and resampled for the mixer. A file may be
// refused with a FieldError; anything else that escapes, and every sanitizer report, is a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/errors.h"

using namespace ta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeAsset("sounds/fuzz.wav", {reinterpret_cast<const char*>(data), size});
    try {
        loadAudioClip(fuzz::folder() / "sounds" / "fuzz.wav");
    } catch (const FieldError&) {
    }
    return 0;
}
