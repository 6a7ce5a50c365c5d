#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/asset.h"

namespace ta {

/// The mixer's rate; every clip is converted to it when it loads.
inline constexpr int kAudioSampleRate = 44100;

/// Sound samples loaded from a WAV file: mono float samples at kAudioSampleRate.
class AudioClip : public Asset {
public:
    static void describe(Describe<AudioClip>&) {}
    /// Length in seconds.
    float length() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }
    std::vector<float> samples;
};

/// Loads a WAV file as a clip: channels are averaged to mono and the rate converted to
/// kAudioSampleRate. Throws FieldError naming the file and the byte where it is broken.
std::unique_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file);

}  // namespace ta
