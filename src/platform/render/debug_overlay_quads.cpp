/*
 * Lays out debug labels and notes as text quads over dark backings. Labels are centred on their
 * projected world points; notes are stacked downwards from the top, each placed by the measured
 * height of those before it. Pixel y grows upwards here.
 */
#include "platform/render/debug_overlay_quads.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/font.h"

namespace ta {

namespace {

constexpr Vec4 kBacking{0, 0, 0, 0.75f};
constexpr Vec4 kNoteColor{1, 0.55f, 0.45f, 1};

/// Text of `size` pixels placed against `at` as `alignment` says, on a dark rectangle a little
/// larger than the text.
void addBackedText(QuadList& out, Font& font, const std::string& text, Vec2 at, float size, Vec4 color,
                   TextAlignment alignment, float maxWidth = 0) {
    // The layout is measured in multiples of the text size, so the width limit is divided by
    // `size` and the result multiplied by it.
    TextLayout layout = layoutText(font, text, alignment, maxWidth / size);
    Vec2 extent = layout.size * size;
    float pad = size * 0.25f;
    float left = alignment == TextAlignment::Left ? at.x : at.x - extent.x / 2;
    // The backing goes in before the text. At size 20 the padding is 5, so it is 10 pixels wider
    // and higher than the text.
    out.addRect(Vec4(left - pad, at.y - extent.y / 2 - pad, extent.x + 2 * pad, extent.y + 2 * pad), kBacking, pad);
    out.addText(layout, at, size, color);
}

}  // namespace

void gatherDebugOverlayQuads(const DebugDraw& draw, const Camera* camera, Font& font, Vec2 screenSize, QuadList& out) {
    // A 720 pixel high screen gives 18; below 560 it stays 14 and above 1120 it stays 28.
    const float size = std::clamp(screenSize.y / 40, 14.0f, 28.0f);
    if (draw.enabled() && camera)
        for (const DebugLabel& label : draw.labels())
            if (auto at = camera->worldToScreenPoint(label.at))
                addBackedText(out, font, label.text, *at, size * 0.85f, label.color, TextAlignment::Center);
    float y = screenSize.y - size;
    const float width = screenSize.x - 2 * size;
    for (const std::string& note : draw.notes()) {
        // Measured first because the note is placed by its vertical middle, while `y` is its top
        // edge.
        TextLayout layout = layoutText(font, note, TextAlignment::Left, width / size);
        float height = layout.size.y * size;
        addBackedText(out, font, note, Vec2(size, y - height / 2), size, kNoteColor, TextAlignment::Left, width);
        y -= height + size * 0.6f;
    }
}

}  // namespace ta
