#pragma once
#include <memory>
#include <span>

namespace ta {

/// Where the mixer's samples go (mono, kAudioSampleRate). The output decides how much sound
/// time passes in each frame, and so how far every voice moves on.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Samples to mix now, after a frame that lasted `realSeconds` of real time.
    virtual int samplesWanted(float realSeconds) = 0;
    /// Takes the samples just mixed (about -1 to 1).
    virtual void write(std::span<const float> samples) = 0;
    /// The global pause began or ended.
    virtual void setPaused(bool /*paused*/) {}
    /// True when the samples go nowhere: the mixer then only moves the voices on.
    virtual bool discards() const { return false; }
};

/// An output without a device: each frame moves the sound on by the frame's real duration, and
/// the samples go nowhere. Headless runs use it, and so does a machine without sound.
std::unique_ptr<AudioOutput> makeNullAudioOutput();

}  // namespace ta
