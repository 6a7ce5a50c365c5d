#pragma once
#include "platform/render/quad_list.h"

namespace ta {

class Camera;
class Font;
class Scene;

/// Gathers what is drawn see-through in the world: particles (facing the camera), 3D text and
/// sprites, farthest first so that blending comes out right. `font` may be nullptr (no text).
void gatherWorldQuads(Scene& scene, const Camera& camera, Font* font, QuadList& out);

}  // namespace ta
