/*
 * Works out a widget's rectangle from the objects above it, with rect() calling itself on parent
 * widgets until it meets a canvas or runs out of parents. surroundings() caches those links by
 * scene and structure version. Anchors, offsets and sizes are read at each call, so changing them
 * needs no invalidation.
 */
#include "platform/ui/widget.h"

#include "platform/core/engine.h"
#include "platform/view/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/row_layout.h"

namespace ta {

void Widget::describe(Describe<Widget>& d) {
    d.field("anchorMin", &Widget::anchorMin)
        .field("anchorMax", &Widget::anchorMax)
        .field("pivot", &Widget::pivot)
        .field("anchoredPosition", &Widget::anchoredPosition)
        .field("sizeDelta", &Widget::sizeDelta)
        .field("raycastTarget", &Widget::raycastTarget);
}

const Widget::Surroundings& Widget::surroundings() const {
    const Scene& scene = object().scene();
    Surroundings& s = surroundings_;
    if (s.scene == &scene && s.version == scene.structureVersion()) return s;
    // Assigning a fresh value also resets the pointers to null, which the searches below rely on.
    s = {&scene, scene.structureVersion()};
    s.own = get<Canvas>();
    for (s.parent = object().parent(); s.parent; s.parent = s.parent->parent()) {
        // The canvas is tried first, so on an object with both, parentWidget stays null and rect()
        // uses the canvas.
        if ((s.parentCanvas = s.parent->get<Canvas>())) break;
        if ((s.parentWidget = s.parent->get<Widget>())) break;
    }
    // A row places the widgets that sit right below it.
    if (s.parent == object().parent() && s.parent) s.parentRow = s.parent->get<RowLayout>();
    s.canvas = s.own;
    for (SceneObject* o = object().parent(); o && !s.canvas; o = o->parent()) s.canvas = o->get<Canvas>();
    return s;
}

Canvas* Widget::canvas() const {
    return surroundings().canvas;
}

float Widget::scaleFactor() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Vec4 Widget::rect() const {
    const Surroundings& s = surroundings();
    if (s.own) return s.own->rect();
    Vec4 outer;
    if (!s.parent) {
        // Outside any canvas the screen itself is the parent, at one pixel a unit.
        auto* screen = engine().service<Screen>();
        Vec2 size = screen ? screen->size() : Vec2(0);
        outer = {0, 0, size.x, size.y};
    } else if (s.parentCanvas) {
        outer = s.parentCanvas->rect();
    } else {
        outer = s.parentWidget->rect();
    }
    // An active row decides the placement by itself: the anchors, pivot and offset below are then
    // not used.
    if (s.parentRow && s.parentRow->isActiveAndEnabled()) return s.parentRow->placeChild(outer, object());
    Vec2 origin(outer.x, outer.y), size(outer.z, outer.w);
    Vec2 low = origin + anchorMin * size;
    Vec2 high = origin + anchorMax * size;
    Vec2 own = high - low + sizeDelta;
    Vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
    // In a 200 by 100 parent at the origin, anchors 0 and 1, a centred pivot and a sizeDelta of
    // -20 give a size of 180 by 80 and a corner at (10, 10), a margin of 10 on each side.
    Vec2 corner = pivotAt - own * pivot;
    return {corner.x, corner.y, own.x, own.y};
}

Vec4 Widget::screenRect() const {
    return rect() * scaleFactor();
}

bool rectContains(Vec4 rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.z && point.y >= rect.y && point.y <= rect.y + rect.w;
}

}  // namespace ta
