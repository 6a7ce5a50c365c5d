#pragma once
#include <cstdint>

#include "platform/core/component.h"

namespace ta {

class Canvas;
class RowLayout;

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

private:
    /// What the rectangle depends on above this widget: looked up once while the scene's
    /// structure (components, parents) stays as it was, since hit tests ask for every widget's
    /// rectangle many times a frame.
    struct Surroundings {
        const Scene* scene = nullptr;
        std::uint64_t version = 0;
        Canvas* own = nullptr;
        /// The nearest object above that is a canvas or a widget, and which of the two it is
        /// (a canvas when it is both); nullptr outside any.
        SceneObject* parent = nullptr;
        Canvas* parentCanvas = nullptr;
        Widget* parentWidget = nullptr;
        RowLayout* parentRow = nullptr;
        Canvas* canvas = nullptr;
    };
    const Surroundings& surroundings() const;
    mutable Surroundings surroundings_;
};

/// True when the screen rectangle `rect` (x, y, width, height) holds `point`, edges included.
bool rectContains(Vec4 rect, Vec2 point);

}  // namespace ta
