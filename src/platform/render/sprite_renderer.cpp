/*
 * Ties the sprite's picture, colour and size to their names in the component description.
 */
#include "platform/render/sprite_renderer.h"

namespace ta {

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size);
}

}  // namespace ta
