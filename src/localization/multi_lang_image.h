#pragma once
#include "localization/multi_lang_field.h"
#include "platform/ui/controls.h"

namespace ta {

/// The current language's picture on the interface image of its object (none without an entry).
class MultiLangImage : public MultiLangField<SwitchSprite, Image, Ref<Texture>, &SwitchSprite::sprite, &Image::sprite> {
public:
    static void describe(Describe<MultiLangImage>& d) { describeSwitch(d); }
};

}  // namespace ta
