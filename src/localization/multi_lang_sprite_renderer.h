#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/render/sprite_renderer.h"

namespace ta {

/// The current language's picture on the sprite renderer of its object (none for a language
/// without an entry).
class MultiLangSpriteRenderer : public MultiLangSwitch<SwitchSprite> {
public:
    static void describe(Describe<MultiLangSpriteRenderer>& d) { describeSwitch(d); }
    SpriteRenderer* source() { return cachedOn(*this, _source); }

protected:
    Ref<Texture> GetCurrentSprite() const {
        const SwitchSprite* entry = current();
        return entry ? entry->sprite : Ref<Texture>{};
    }
    virtual void Refresh(Ref<Texture> content);
    void refreshCurrent() override { Refresh(GetCurrentSprite()); }

private:
    Ref<SpriteRenderer> _source;
};

}  // namespace ta
