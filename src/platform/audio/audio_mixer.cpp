#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

AudioMixer::AudioMixer(Engine& engine, std::unique_ptr<AudioOutput> output)
    : engine_(engine), output_(std::move(output)) {
    engine_.assets().addLoader(".wav", [](const std::filesystem::path& file) { return loadAudioClip(file); });
}

AudioMixer::~AudioMixer() = default;

std::unique_ptr<AudioMixer> AudioMixer::create(Engine& engine, bool headless) {
    if (headless) {
        Log::info("headless run: sound is mixed silently");
        return std::make_unique<AudioMixer>(engine, makeNullAudioOutput());
    }
    std::string whyNot;
    if (auto device = openSdlAudioOutput(whyNot)) return std::make_unique<AudioMixer>(engine, std::move(device));
    Log::info("no sound device (" + whyNot + "): sound is mixed silently");
    return std::make_unique<AudioMixer>(engine, makeNullAudioOutput());
}

void AudioMixer::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    output_->setPaused(paused);
}

void AudioMixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // While paused the sources still take note of clips changed under them, but nothing moves.
    for (AudioSource* source : sources_) source->mixInto(paused_ ? std::span<float>() : out);
}

void AudioMixer::addSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::removeSource(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioMixer::endFrame() {
    int wanted = output_->samplesWanted(engine_.time().realDeltaTime());
    buffer_.resize(paused_ ? 0 : static_cast<size_t>(std::max(0, wanted)));
    mix(buffer_);
    if (!buffer_.empty()) output_->write(buffer_);
}

}  // namespace ta
