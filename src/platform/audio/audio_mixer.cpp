/*
 * Mixes the registered sources once a frame into an output that begins as a silent one and may be
 * replaced by a device opened in the background. endFrame() drives it: it takes over a device that
 * is ready, asks the output how many samples it wants, then mixes them or merely moves the sources
 * on. The background task touches none of the mixer's members; the swap happens on the thread that
 * calls endFrame() or waitForDevice().
 */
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
    if (headless) Log::info("headless run: sound is mixed silently");
    auto mixer = std::make_unique<AudioMixer>(engine, makeNullAudioOutput());
    mixer->wantsDevice_ = !headless;
    return mixer;
}

void AudioMixer::openDeviceInBackground() {
    if (!wantsDevice_ || opening_.valid()) return;
    // Cleared before the attempt, so a device that fails to open is not tried again.
    wantsDevice_ = false;
    opening_ = std::async(std::launch::async, [] {
        OpenedDevice opened;
        opened.output = openSdlAudioOutput(opened.whyNot);
        return opened;
    });
}

void AudioMixer::waitForDevice() {
    if (opening_.valid()) takeDevice();
}

void AudioMixer::takeDevice() {
    // get() waits for the task if need be and leaves the future invalid, so one opening is taken
    // over once.
    OpenedDevice opened = opening_.get();
    if (!opened.output) {
        Log::info("no sound device (" + opened.whyNot + "): sound is mixed silently");
        return;
    }
    output_ = std::move(opened.output);
    // The voices went on silently meanwhile; the device starts where they are now.
    output_->setPaused(paused_);
}

void AudioMixer::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    output_->setPaused(paused);
}

void AudioMixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // While paused the sources still take note of clips changed under them, but nothing moves.
    for (AudioSource* source : sources_)
        if (source) source->mixInto(paused_ ? std::span<float>() : out);
}

void AudioMixer::moveOn(size_t samples) {
    for (AudioSource* source : sources_)
        if (source) source->moveOn(samples);
}

namespace {
// A slot number may be left over from an earlier stay, so the pointer found there must match as
// well.
bool holds(const std::vector<AudioSource*>& sources, size_t slot, const AudioSource& source) {
    return slot < sources.size() && sources[slot] == &source;
}
}  // namespace

void AudioMixer::addSource(AudioSource& source) {
    if (holds(sources_, source.mixerSlot_, source)) return;
    source.mixerSlot_ = sources_.size();
    sources_.push_back(&source);
}

void AudioMixer::removeSource(AudioSource& source) {
    if (!holds(sources_, source.mixerSlot_, source)) return;
    // Emptying the place keeps the other sources' slot numbers valid. The list is packed and
    // renumbered once half of it is empty: of 4 sources, the first removal leaves a gap and the
    // second packs.
    sources_[source.mixerSlot_] = nullptr;
    if (2 * ++emptyPlaces_ < sources_.size()) return;
    std::erase(sources_, nullptr);
    emptyPlaces_ = 0;
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->mixerSlot_ = i;
}

void AudioMixer::endFrame() {
    // A wait of zero only polls, so a slow device does not hold up the frame.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeDevice();
    int wanted = output_->samplesWanted(engine_.time().realDeltaTime());
    size_t count = paused_ ? 0 : static_cast<size_t>(std::max(0, wanted));
    if (output_->discards()) return moveOn(count);
    buffer_.resize(count);
    mix(buffer_);
    if (!buffer_.empty()) output_->write(buffer_);
}

}  // namespace ta
