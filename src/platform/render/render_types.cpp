/*
 * Enters ten render types in the shared TypeRegistry, under strings that equal their class names.
 * The registry is one object reached through instance(), so the function needs no arguments and
 * the entries outlast the call.
 */
#include "platform/render/render_types.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/view/texture.h"

namespace ta {

void registerRenderTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<TextMesh>("TextMesh");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Texture>("Texture");
    registry.add<RenderTexture>("RenderTexture");
    registry.add<Material>("Material");
    registry.add<MeshFilter>("MeshFilter");
}

}  // namespace ta
