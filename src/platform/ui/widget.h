#pragma once
#include "platform/core/component.h"

namespace ta {

/// The rectangle of an interface object (layer 5) inside its canvas. Anchors and pivot are
/// fractions of the parent rectangle; `anchoredPosition` and `sizeDelta` are canvas units.
class Widget : public Component {
public:
    static void describe(Describe<Widget>& d);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    /// Whether the hit test sees this widget.
    bool raycastTarget = true;

    /// The rectangle on the screen in pixels from the bottom-left corner: (x, y, width, height).
    Vec4 screenRect() const;
    /// Sets the rectangle's size in canvas units.
    void setSize(Vec2 size) { sizeDelta = size; }
};

}  // namespace ta
