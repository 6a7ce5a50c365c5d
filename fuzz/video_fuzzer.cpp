// A video file as the game plays it: opened, probed, and decoded for a few frames and a rewind.
// A broken file throws std::runtime_error; anything else, and every sanitizer report, is a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "fuzz_assets.h"
#include "platform/video/video_decoder.h"

extern "C" {
#include <libavutil/log.h>
}

using namespace ta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeAsset("videos/fuzz.mp4", {reinterpret_cast<const char*>(data), size});
    try {
        VideoDecoder decoder(fuzz::folder() / "videos" / "fuzz.mp4");
        VideoFrame frame;
        for (int i = 0; i < 4 && decoder.next(frame); ++i) {
        }
        decoder.rewind();
        decoder.next(frame);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
