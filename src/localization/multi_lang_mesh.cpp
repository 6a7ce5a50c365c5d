/*
 * Assigns the shape, or an empty optional, if a MeshFilter exists.
 */
#include "localization/multi_lang_mesh.h"

namespace ta {

void MultiLangMesh::Refresh(std::optional<MeshKind> content) {
    if (MeshFilter* s = source()) s->mesh = content;
}

}  // namespace ta
