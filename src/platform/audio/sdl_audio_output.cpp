#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ta {

namespace {

/// Enough queued sound to outlast a frame or two of a slow machine, little enough that a shot is
/// heard with its flash.
constexpr int kQueuedSamples = 2048;

class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) { SDL_PauseAudioDevice(device_, 0); }
    ~SdlAudioOutput() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int samplesWanted(float) override {
        int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
        return std::max(0, kQueuedSamples - queued);
    }

    void write(std::span<const float> samples) override {
        clipped_.resize(samples.size());
        std::transform(samples.begin(), samples.end(), clipped_.begin(),
                       [](float s) { return std::clamp(s, -1.0f, 1.0f); });
        SDL_QueueAudio(device_, clipped_.data(), static_cast<Uint32>(clipped_.size() * sizeof(float)));
    }

    // A paused device keeps its queue, so the sound resumes where it stopped.
    void setPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

private:
    SDL_AudioDeviceID device_;
    std::vector<float> clipped_;
};

std::unique_ptr<AudioOutput> openDevice(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioOutput>(device);
}

}  // namespace

std::unique_ptr<AudioOutput> openSdlAudioOutput(std::string& whyNot) {
    std::unique_ptr<AudioOutput> output = openDevice(whyNot);
    // SDL keeps its error text per thread and frees it only for threads of its own.
    SDL_TLSCleanup();
    return output;
}

}  // namespace ta
