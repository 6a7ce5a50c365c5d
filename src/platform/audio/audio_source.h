#pragma once
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace ta {

class AudioMixer;

/// Plays clips on its object: one current clip (play, stop, loop) and any number of one-shots
/// mixed over it. `volume` scales every voice of the source, one-shots included, at the moment
/// it sounds. Giving `clip` another clip, or none, stops the current clip; one-shots play on.
/// Nothing advances without an AudioMixer service.
class AudioSource : public Component {
public:
    static void describe(Describe<AudioSource>& d);

    Ref<AudioClip> clip;
    /// 0 to 1 (values outside are clamped when mixed).
    float volume = 1.0f;
    /// The current clip starts again when it ends.
    bool loop = false;
    /// Plays the current clip whenever the source becomes active.
    bool playOnAwake = false;

    /// Starts the current clip from its beginning (nothing when there is none).
    void play();
    /// Gives the source another current clip (or none) without starting or stopping it: a
    /// playing source goes on at the same point of the new clip (from its start when it is
    /// shorter), a stopped one stays stopped.
    void swapClip(Ref<AudioClip> newClip);
    /// Stops the current clip; one-shots play on.
    void stop();
    /// True while the current clip plays (false once a clip that does not loop has ended).
    bool isPlaying() const;
    /// Plays `oneShot` once over whatever the source plays, at `volumeScale` times the volume.
    /// Without a clip it only warns.
    void playOneShot(Ref<AudioClip> oneShot, float volumeScale = 1.0f);
    /// Voices sounding now, current clip and one-shots.
    int voiceCount() const { return isPlaying() + static_cast<int>(oneShots_.size()); }

    /// Mixer: adds the next `out.size()` samples of every voice to `out` and moves them on; an
    /// empty span only brings the playing state up to date.
    void mixInto(std::span<float> out);
    /// Mixer: moves every voice on by `samples` as mixing them would, without summing them.
    void moveOn(size_t samples);

    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        Ref<AudioClip> clip;
        size_t position = 0;
        float gain = 1;
    };
    /// Adds what is left of `voice`, up to `count` samples, to `out` (none when it is null); false
    /// once it has ended.
    bool mixVoice(Voice& voice, float* out, size_t count, float gain, bool loops) const;
    void advance(float* out, size_t count);
    void countVoices() { voices_ = voiceCount(); }

    Voice current_;
    bool playing_ = false;
    std::vector<Voice> oneShots_;
    int voices_ = 0;  // voiceCount() as of the last change, for dumps
    AudioMixer* mixer_ = nullptr;
    friend class AudioMixer;
    size_t mixerSlot_ = 0;  // where the mixer keeps it while it is registered
};

}  // namespace ta
