#pragma once
// The WAV file format: RIFF files with a "fmt " and a "data" chunk, integer PCM (8, 16, 24 or
// 32 bits) or float (32 or 64 bits), any number of channels.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ta {

/// Sample rates a sound may have: a lower one would resample into many times its size.
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 192000;
/// The game plays short effects; a longer sound only fills memory once resampled.
constexpr int kLongestSound = 120;

/// Samples as the file holds them: interleaved channels, scaled to -1..1.
struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

/// A file that is not a WAV file the reader can use; `offset` is the byte where the problem is.
class WavError : public std::runtime_error {
public:
    WavError(size_t offset, const std::string& problem)
        : std::runtime_error("at byte " + std::to_string(offset) + ": " + problem), offset(offset) {}
    size_t offset;
};

/// Reads a whole WAV file from memory; throws WavError.
WavSound parseWav(const std::vector<uint8_t>& bytes);
/// A 16-bit PCM mono WAV file of `samples` (clipped to -1..1).
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace ta
