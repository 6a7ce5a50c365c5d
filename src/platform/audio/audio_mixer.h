#pragma once
#include <future>
#include <memory>
#include <span>
#include <string>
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

    /// The mixer on the null output. Outside a headless run it moves to the sound device once
    /// `openDeviceInBackground` has opened one (a machine without one says so once, as info).
    static std::unique_ptr<AudioMixer> create(Engine& engine, bool headless);

    /// Opens the sound device on a thread of its own, so that the first frames need not wait for
    /// it; the mixer takes it at the end of the first frame after it is open. Call it once the
    /// window is open (both start parts of SDL) and `waitForDevice` before the window closes.
    void openDeviceInBackground();
    /// Waits for a device being opened and takes it.
    void waitForDevice();

    /// The global pause: while set, no voice advances or sounds.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    /// Mixes the next `out.size()` samples of every source into `out` (overwriting it) and moves
    /// the voices on; silence, and nothing moves, while paused. The frame calls it for an output
    /// that keeps its samples; tests pull samples through it.
    void mix(std::span<float> out);
    /// Moves every voice on by `samples`, as `mix` would, without summing them: the frame does
    /// this on an output that discards its samples.
    void moveOn(size_t samples);

    /// Sources register while they are active.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);

    void endFrame() override;

private:
    Engine& engine_;
    void takeDevice();

    std::unique_ptr<AudioOutput> output_;
    bool wantsDevice_ = false;
    struct OpenedDevice {
        std::unique_ptr<AudioOutput> output;
        std::string whyNot;
    };
    std::future<OpenedDevice> opening_;
    // In the order they came; a removed source leaves an empty place until they make up half.
    std::vector<AudioSource*> sources_;
    size_t emptyPlaces_ = 0;
    std::vector<float> buffer_;
    bool paused_ = false;
};

}  // namespace ta
