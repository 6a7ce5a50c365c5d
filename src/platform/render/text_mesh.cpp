/*
 * Ties the four fields of a world text to their names in the component description.
 */
#include "platform/render/text_mesh.h"

namespace ta {

void TextMesh::describe(Describe<TextMesh>& d) {
    d.field("text", &TextMesh::text)
        .field("characterSize", &TextMesh::characterSize)
        .field("color", &TextMesh::color)
        .field("alignment", &TextMesh::alignment);
}

}  // namespace ta
