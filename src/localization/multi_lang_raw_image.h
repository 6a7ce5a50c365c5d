#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/ui/controls.h"

namespace ta {

/// The current language's texture on the raw image of its object (none for a language without
/// an entry).
class MultiLangRawImage : public MultiLangSwitch<SwitchTexture> {
public:
    static void describe(Describe<MultiLangRawImage>& d) { describeSwitch(d); }
    RawImage* source() { return cachedOn(*this, _source); }

protected:
    Ref<Texture> GetCurrentTexture() const {
        const SwitchTexture* entry = current();
        return entry ? entry->texture : Ref<Texture>{};
    }
    virtual void Refresh(Ref<Texture> content);
    void refreshCurrent() override { Refresh(GetCurrentTexture()); }

private:
    Ref<RawImage> _source;
};

}  // namespace ta
