#pragma once
#include "platform/core/component.h"

namespace ta {

class Canvas;

/// The rectangle of an interface object (layer 5) inside its parent's rectangle, the parent being
/// the nearest ancestor with a Widget or a Canvas. Anchors and pivot are fractions of the parent
/// rectangle; `anchoredPosition` and `sizeDelta` are canvas units. Rectangles are (x, y, width,
/// height) from the bottom-left corner. The object's own transform plays no part.
class Widget : public Component {
public:
    static void describe(Describe<Widget>& d);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition{0, 0};
    /// The size less the span of the anchors (the whole size when both anchors are equal).
    Vec2 sizeDelta{100, 100};
    /// Whether the hit test sees this widget (it must also draw something: an image, a text, a
    /// slider, a button or a toggle).
    bool raycastTarget = true;

    /// The rectangle in canvas units.
    Vec4 rect() const;
    /// The rectangle on the screen in pixels.
    Vec4 screenRect() const;
    /// Screen pixels per canvas unit (text sizes scale by it too); 1 outside a canvas.
    float scaleFactor() const;
    /// The nearest canvas on this object or above it, or nullptr.
    Canvas* canvas() const;
    /// Sets the rectangle's size in canvas units.
    void setSize(Vec2 size) { sizeDelta = size; }
};

/// True when the screen rectangle `rect` (x, y, width, height) holds `point`, edges included.
bool rectContains(Vec4 rect, Vec2 point);

}  // namespace ta
