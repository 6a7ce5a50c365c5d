/*
 * Binds each data member of the renderer to the name it is described by; a member added to the
 * class stays out of the description until it gets a field call here.
 */
#include "platform/render/mesh_renderer.h"

namespace ta {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("tiling", &MeshRenderer::tiling)
        .field("emission", &MeshRenderer::emission)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("material", &MeshRenderer::material)
        .field("shapePosition", &MeshRenderer::shapePosition)
        .field("shapeRotation", &MeshRenderer::shapeRotation)
        .field("shapeScale", &MeshRenderer::shapeScale);
}

}  // namespace ta
