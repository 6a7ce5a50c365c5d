#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace ta {

/// The level's sound cue player and the keeper of the clips that every enemy of the level shares.
/// Cues are sequences started by name on `Instance`.
class Manager : public Component {
public:
    static void describe(Describe<Manager>& d);

    /// The manager of the loaded scene; the most recently created one wins. Empties itself when
    /// that manager's scene goes.
    static Ref<Manager> Instance;

    Ref<AudioSource> audio;
    Ref<AudioClip> soundChavk;
    Ref<AudioClip> soundSpell;
    Ref<AudioClip> soundWin;
    Ref<AudioClip> soundLose;
    Ref<AudioClip> soundSkeleton;
    Ref<AudioClip> soundMob1;
    Ref<AudioClip> soundBam;

    void onCreate() override;

    Sequence SoundChavk();
    Sequence SoundWin();
    Sequence SoundLose();
    Sequence SoundSpell();

private:
    Sequence playCue(Ref<AudioClip> clip, float volume);
};

}  // namespace ta
