#pragma once
#include "platform/render/quad_list.h"

namespace ta {

class Camera;
class DebugDraw;
class Font;

/// Gathers, in screen pixels, the debug view's labels over their world points (when the view is
/// on and there is a camera) and the notes at the top left of a screen `screenSize` big, each on a
/// dark backing so that it reads over any scene.
void gatherDebugOverlayQuads(const DebugDraw& draw, const Camera* camera, Font& font, Vec2 screenSize, QuadList& out);

}  // namespace ta
