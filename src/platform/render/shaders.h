#pragma once
// The renderer's GLSL ES 3.0 programs.

namespace ta::shaders {

/// Lit, shadowed, fogged meshes; one instance per object (model matrix, colour, emission, tiling).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth only, for the shadow map; the same instance layout as the lit meshes.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// A gradient behind everything, from one triangle that covers the screen.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Flat quads: panels with round corners, pictures, letters and particle dots.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace ta::shaders
