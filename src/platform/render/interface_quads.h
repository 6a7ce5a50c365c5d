#pragma once
#include <string>
#include <vector>

#include "platform/render/quad_list.h"

namespace ta {

class Font;
class Widget;

/// Gathers the images, texts, sliders and toggles of the widgets, back to front as the interface
/// orders them, in screen pixels. Controls that are not interactable are drawn dimmed with
/// everything under them. `font` may be nullptr (no text). The `focused` control, if any, gets a
/// bright band around it.
void gatherInterfaceQuads(const std::vector<Widget*>& drawOrder, Font* font, QuadList& out,
                          const Widget* focused = nullptr);
/// A small dark badge with `key` written in it at the top-right corner of `widget`: the key or
/// pad button that presses it. Needs a font.
void gatherPromptQuad(const Widget& widget, const std::string& key, Font* font, QuadList& out);

}  // namespace ta
