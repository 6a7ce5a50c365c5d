#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/video/video_player.h"

namespace ta {

/// The current language's clip or url on the video player of its object; a language without an
/// entry leaves the player as it is.
class MultiLangVideo : public MultiLangSwitch<SwitchVideo> {
public:
    static void describe(Describe<MultiLangVideo>& d) { describeSwitch(d); }
    VideoPlayer* source() { return cachedOn(*this, _source); }

protected:
    const SwitchVideo* GetCurrentVideo() const { return current(); }
    virtual void Refresh(const SwitchVideo* video);
    void refreshCurrent() override { Refresh(GetCurrentVideo()); }

private:
    Ref<VideoPlayer> _source;
};

}  // namespace ta
