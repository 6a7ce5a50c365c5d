/*
 * Loads a WAV file into a clip: the bytes are parsed, averaged to one channel and then resampled.
 * Mono has to come first, because resample() blends neighbouring samples and would mix the
 * channels of interleaved data. A parse error leaves as a FieldError that names the file.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/wav_file.h"
#include "platform/core/regular_file.h"

namespace ta {

namespace {

std::vector<float> toMono(const WavSound& sound) {
    if (sound.channels == 1) return sound.samples;
    std::vector<float> mono(sound.samples.size() / sound.channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < sound.channels; ++c) sum += sound.samples[i * sound.channels + c];
        mono[i] = sum / sound.channels;
    }
    return mono;
}

/// Linear interpolation is enough for the short effects the game plays.
std::vector<float> resample(const std::vector<float>& in, int fromRate) {
    if (fromRate == kAudioSampleRate || in.empty()) return in;
    // Input samples per output sample: 22050 Hz gives 0.5, so 100 samples become 200.
    double step = static_cast<double>(fromRate) / kAudioSampleRate;
    auto count = static_cast<size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        double at = static_cast<double>(i) * step;
        auto left = static_cast<size_t>(at);
        // The last outputs can lie past the last input: with that step output 199 falls at 99.5,
        // so right is held at 99 and the last sample repeats.
        size_t right = std::min(left + 1, in.size() - 1);
        auto t = static_cast<float>(at - static_cast<double>(left));
        out[i] = in[left] + (in[right] - in[left]) * t;
    }
    return out;
}

}  // namespace

std::unique_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file) {
    const std::string text = RegularFile(file).readAll();
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    WavSound sound;
    try {
        sound = parseWav(bytes);
    } catch (const WavError& e) {
        throw FieldError(file.string() + ": " + e.what());
    }
    auto& registry = TypeRegistry::instance();
    auto clip = std::make_unique<AudioClip>();
    registry.attach(*clip, registry.add<AudioClip>("AudioClip"));
    clip->samples = resample(toMono(sound), sound.sampleRate);
    return clip;
}

}  // namespace ta
