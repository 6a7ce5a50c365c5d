#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/ui/controls.h"

namespace ta {

/// The current language's picture on the interface image of its object (none for a language
/// without an entry).
class MultiLangImage : public MultiLangSwitch<SwitchSprite> {
public:
    static void describe(Describe<MultiLangImage>& d) { describeSwitch(d); }
    Image* source() { return cachedOn(*this, _source); }

protected:
    Ref<Texture> GetCurrentSprite() const {
        const SwitchSprite* entry = current();
        return entry ? entry->sprite : Ref<Texture>{};
    }
    virtual void Refresh(Ref<Texture> content);
    void refreshCurrent() override { Refresh(GetCurrentSprite()); }

private:
    Ref<Image> _source;
};

}  // namespace ta
