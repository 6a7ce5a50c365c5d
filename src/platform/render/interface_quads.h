#pragma once
#include "platform/render/quad_list.h"

namespace ta {

class Font;
class Scene;

/// Gathers the interface of every active canvas, lowest sort order first and each canvas's
/// objects in tree order (parents under their children), in screen pixels.
/// Controls that are not interactable are drawn dimmed with everything under them. `font` may
/// be nullptr (no text).
void gatherInterfaceQuads(Scene& scene, Font* font, QuadList& out);

}  // namespace ta
