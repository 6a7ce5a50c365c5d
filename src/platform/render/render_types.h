#pragma once

namespace ta {

/// Registers the render components (Camera, MeshRenderer, Light, ParticleEffect, TextMesh,
/// SpriteRenderer) and the Texture asset with the describe-registry.
void registerRenderTypes();

}  // namespace ta
