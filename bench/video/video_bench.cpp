// What a playing video costs: decoding one frame (the player's own thread carries it), and what
// the main thread pays each frame to take the frame that is due.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/video/video_decoder.h"
#include "platform/video/video_stream.h"

namespace ta {
namespace {

const std::filesystem::path kClip = std::filesystem::path(TA_BUILD_ASSETS) / "videos/howto_en.mp4";

void BM_DecodeOneFrame(benchmark::State& state) {
    VideoDecoder decoder(kClip);
    VideoFrame frame;
    for (auto _ : state) {
        if (!decoder.next(frame)) {
            decoder.rewind();
            decoder.next(frame);
        }
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_DecodeOneFrame);

/// A 60 Hz game frame asking a looping background stream for its picture.
void BM_MainThreadTakesTheDueFrame(benchmark::State& state) {
    VideoStream stream(kClip, true, true);
    double time = 0;
    for (auto _ : state) {
        time += 1.0 / 60;
        auto frame = stream.frameAt(time);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_MainThreadTakesTheDueFrame);

}  // namespace
}  // namespace ta
