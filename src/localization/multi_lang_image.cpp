/*
 * Assigns the picture, null included, if the object has an Image.
 */
#include "localization/multi_lang_image.h"

namespace ta {

void MultiLangImage::Refresh(Ref<Texture> content) {
    if (Image* s = source()) s->sprite = content;
}

}  // namespace ta
