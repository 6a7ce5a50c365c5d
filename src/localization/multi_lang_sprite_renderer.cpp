/*
 * Assigns the picture, null included, if the object has a SpriteRenderer.
 */
#include "localization/multi_lang_sprite_renderer.h"

namespace ta {

void MultiLangSpriteRenderer::Refresh(Ref<Texture> content) {
    if (SpriteRenderer* s = source()) s->sprite = content;
}

}  // namespace ta
