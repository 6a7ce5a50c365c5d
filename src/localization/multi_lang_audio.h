#pragma once
#include "localization/multi_lang_field.h"
#include "platform/audio/audio_source.h"

namespace ta {

/// The current language's clip on the audio source of its object (none for a language without an
/// entry); a playing source goes on playing the new clip, a stopped one stays stopped.
class MultiLangAudio
    : public MultiLangField<SwitchAudio, AudioSource, Ref<AudioClip>, &SwitchAudio::clip, &AudioSource::clip> {
public:
    static void describe(Describe<MultiLangAudio>& d) { describeSwitch(d); }

protected:
    void Refresh(Ref<AudioClip> content) override;
};

}  // namespace ta
