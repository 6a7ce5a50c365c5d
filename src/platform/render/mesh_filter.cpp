/*
 * Registers the one field, `mesh`, under its scene-file name.
 */
#include "platform/render/mesh_filter.h"

namespace ta {

void MeshFilter::describe(Describe<MeshFilter>& d) {
    d.field("mesh", &MeshFilter::mesh);
}

}  // namespace ta
