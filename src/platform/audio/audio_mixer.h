#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/core/service.h"

namespace ta {

class AudioSource;
class Engine;

/// Mixes every active audio source, once a frame at the end of the frame, to the sound device or
/// to the null output; both keep the same state. Sound runs on real time, so it plays on while
/// the game's time scale is 0. Adding the mixer also lets the engine load ".wav" assets.
class AudioMixer : public Service {
public:
    AudioMixer(Engine& engine, std::unique_ptr<AudioOutput> output);
    ~AudioMixer() override;

    /// The mixer on the sound device, or on the null output in a headless run or when no device
    /// opens (which the log says once, as info).
    static std::unique_ptr<AudioMixer> create(Engine& engine, bool headless);

    /// The global pause: while set, no voice advances or sounds.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    /// Mixes the next `out.size()` samples of every source into `out` (overwriting it) and moves
    /// the voices on; silence, and nothing moves, while paused. The frame calls it; tests pull
    /// samples through it.
    void mix(std::span<float> out);

    /// Sources register while they are active.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);

    void endFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<AudioSource*> sources_;
    std::vector<float> buffer_;
    bool paused_ = false;
};

}  // namespace ta
