#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/audio/audio_source.h"

namespace ta {

/// The current language's clip on the audio source of its object (none for a language without an
/// entry); a playing source goes on playing, a stopped one stays stopped.
class MultiLangAudio : public MultiLangSwitch<SwitchAudio> {
public:
    static void describe(Describe<MultiLangAudio>& d) { describeSwitch(d); }
    AudioSource* source() { return cachedOn(*this, _source); }

protected:
    Ref<AudioClip> GetCurrentAudio() const {
        const SwitchAudio* entry = current();
        return entry ? entry->clip : Ref<AudioClip>{};
    }
    virtual void Refresh(Ref<AudioClip> content);
    void refreshCurrent() override { Refresh(GetCurrentAudio()); }

private:
    Ref<AudioSource> _source;
};

}  // namespace ta
