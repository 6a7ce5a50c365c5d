#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace ta {

/// Plays clips on its object: one current clip (play, stop, loop) and any number of one-shots
/// mixed over it. `volume` scales every voice of the source, one-shots included.
class AudioSource : public Component {
public:
    static void describe(Describe<AudioSource>& d);

    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    /// Starts the current clip from its beginning (nothing when there is none).
    void play();
    /// Stops the current clip; one-shots play on.
    void stop();
    /// True while the current clip plays (false once a clip that does not loop has ended).
    bool isPlaying() const;
    /// Plays `clip` once over whatever the source plays, at `volumeScale` times the volume.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    /// Voices sounding now, current clip and one-shots (for tests and dumps).
    int voiceCount() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ta
