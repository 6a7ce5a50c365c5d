#pragma once
#include "localization/multi_lang_field.h"
#include "platform/render/sprite_renderer.h"

namespace ta {

/// The current language's picture on the sprite renderer of its object (none without an entry).
class MultiLangSpriteRenderer : public MultiLangField<SwitchSprite, SpriteRenderer, Ref<Texture>, &SwitchSprite::sprite,
                                                      &SpriteRenderer::sprite> {
public:
    static void describe(Describe<MultiLangSpriteRenderer>& d) { describeSwitch(d); }
};

}  // namespace ta
