/*
 * Plays one current clip and a list of one-shots by keeping a read position for each. The mixer
 * reaches a source between onEnable and onDisable, through mixInto or moveOn. Both end in advance,
 * which runs the voices through mixVoice, with a null buffer when only the positions count.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .state("_playing", &AudioSource::playing_)
        .state("_voices", &AudioSource::voices_);
}

void AudioSource::play() {
    if (!clip) return;
    current_ = {clip, 0, 1};
    playing_ = true;
    countVoices();
}

void AudioSource::swapClip(Ref<AudioClip> newClip) {
    // Asked before `clip` changes, because isPlaying compares the playing voice with that field.
    const bool wasPlaying = isPlaying();
    clip = newClip;
    if (!wasPlaying) return;
    if (!clip) {
        stop();
        return;
    }
    // At position 30000, a clip of 50000 samples goes on from there, while one of 20000 starts
    // again at 0.
    size_t position = current_.position < clip->samples.size() ? current_.position : 0;
    current_ = {clip, position, current_.gain};
}

void AudioSource::stop() {
    playing_ = false;
    countVoices();
}

bool AudioSource::isPlaying() const {
    // Assigning `clip` directly therefore reads as stopped at once, and the next advance clears
    // playing_.
    return playing_ && current_.clip && current_.clip == clip;
}

void AudioSource::playOneShot(Ref<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("playOneShot on '" + object().name() + "' without a clip");
        return;
    }
    oneShots_.push_back({oneShot, 0, volumeScale});
    countVoices();
}

bool AudioSource::mixVoice(Voice& voice, float* out, size_t count, float gain, bool loops) const {
    const AudioClip* c = voice.clip.get();
    // An empty clip has to end here: looping it would give runs of 0 samples and never leave the
    // loop below.
    if (!c || c->samples.empty()) return false;
    const auto& samples = c->samples;
    size_t i = 0;
    while (i < count) {
        if (voice.position >= samples.size()) {
            if (!loops) return false;
            voice.position = 0;
        }
        // A looping clip of 100 samples at position 90, asked for 30, gives a run of 10, wraps,
        // then gives 20.
        size_t run = std::min(count - i, samples.size() - voice.position);
        if (out)
            for (size_t k = 0; k < run; ++k) out[i + k] += samples[voice.position + k] * gain;
        i += run;
        voice.position += run;
    }
    // A voice that ends exactly with the buffer is reported as ended now, not one call later.
    return loops || voice.position < samples.size();
}

void AudioSource::mixInto(std::span<float> out) { advance(out.data(), out.size()); }
void AudioSource::moveOn(size_t samples) { advance(nullptr, samples); }

void AudioSource::advance(float* out, size_t count) {
    float level = std::clamp(volume, 0.0f, 1.0f);
    playing_ = isPlaying() && mixVoice(current_, out, count, level, loop);
    std::erase_if(oneShots_, [&](Voice& v) { return !mixVoice(v, out, count, level * v.gain, false); });
    countVoices();
}

void AudioSource::onEnable() {
    mixer_ = engine().service<AudioMixer>();
    if (mixer_) mixer_->addSource(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    if (mixer_) mixer_->removeSource(*this);
    mixer_ = nullptr;
    playing_ = false;
    oneShots_.clear();
    countVoices();
}

}  // namespace ta
