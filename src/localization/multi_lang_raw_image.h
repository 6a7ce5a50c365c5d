#pragma once
#include "localization/multi_lang_field.h"
#include "platform/ui/controls.h"

namespace ta {

/// The current language's texture on the raw image of its object (none without an entry).
class MultiLangRawImage
    : public MultiLangField<SwitchTexture, RawImage, Ref<Texture>, &SwitchTexture::texture, &RawImage::texture> {
public:
    static void describe(Describe<MultiLangRawImage>& d) { describeSwitch(d); }
};

}  // namespace ta
