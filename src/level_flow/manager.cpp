/*
 * Plays the level's sound cues through one audio source that the component adds to its own object
 * on creation. Each named sequence pairs a clip with a volume and hands both to `playCue`, which
 * waits briefly and then plays the clip.
 */
#include "level_flow/manager.h"

namespace ta {

Ref<Manager> Manager::Instance;

void Manager::describe(Describe<Manager>& d) {
    d.state("audio", &Manager::audio)
        .field("soundChavk", &Manager::soundChavk)
        .field("soundSpell", &Manager::soundSpell)
        .field("soundWin", &Manager::soundWin)
        .field("soundLose", &Manager::soundLose)
        .field("soundSkeleton", &Manager::soundSkeleton)
        .field("soundMob1", &Manager::soundMob1)
        .field("soundBam", &Manager::soundBam)
        .sequence("SoundChavk", &Manager::SoundChavk)
        .sequence("SoundWin", &Manager::SoundWin)
        .sequence("SoundLose", &Manager::SoundLose)
        .sequence("SoundSpell", &Manager::SoundSpell);
}

void Manager::onCreate() {
    Instance = this;
    audio = &object().add<AudioSource>();
}

Sequence Manager::SoundChavk() { return playCue(soundChavk, 0.2f); }
Sequence Manager::SoundWin() { return playCue(soundWin, 0.5f); }
Sequence Manager::SoundLose() { return playCue(soundLose, 0.5f); }
Sequence Manager::SoundSpell() { return playCue(soundSpell, 0.3f); }

Sequence Manager::playCue(Ref<AudioClip> clip, float volume) {
    // The shortest wait there is: a cue asked for while the game is frozen sounds only once game
    // time moves again.
    co_await wait(3e-6f);
    // The clip goes to `playOneShot` as an argument, so the source's own clip slot stays empty.
    audio->clip = nullptr;
    // Volume belongs to the shared source, so it is set after the wait: another cue started
    // meanwhile cannot change it between here and the play call.
    audio->volume = volume;
    audio->playOneShot(clip);
}

}  // namespace ta
