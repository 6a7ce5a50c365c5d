/*
 * Assigns the texture, null included, if the object has a RawImage.
 */
#include "localization/multi_lang_raw_image.h"

namespace ta {

void MultiLangRawImage::Refresh(Ref<Texture> content) {
    if (RawImage* s = source()) s->texture = content;
}

}  // namespace ta
