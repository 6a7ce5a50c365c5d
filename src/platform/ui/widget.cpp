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

Canvas* Widget::canvas() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

float Widget::scaleFactor() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Vec4 Widget::rect() const {
    if (auto* own = get<Canvas>()) return own->rect();
    // The nearest object above that is a canvas or a widget (a canvas when it is both); each
    // lookup is made once, since this runs for every hit test.
    SceneObject* parent = object().parent();
    Canvas* parentCanvas = nullptr;
    Widget* parentWidget = nullptr;
    for (; parent; parent = parent->parent()) {
        if ((parentCanvas = parent->get<Canvas>())) break;
        if ((parentWidget = parent->get<Widget>())) break;
    }
    Vec4 outer;
    if (!parent) {
        // Outside any canvas the screen itself is the parent, at one pixel a unit.
        auto* screen = engine().service<Screen>();
        Vec2 size = screen ? screen->size() : Vec2(0);
        outer = {0, 0, size.x, size.y};
    } else if (parentCanvas) {
        outer = parentCanvas->rect();
    } else {
        outer = parentWidget->rect();
    }
    if (parent) {
        // A row places the widgets that sit right below it.
        auto* row = parent->get<RowLayout>();
        if (row && row->isActiveAndEnabled() && object().parent() == parent) return row->placeChild(outer, object());
    }
    Vec2 origin(outer.x, outer.y), size(outer.z, outer.w);
    Vec2 low = origin + anchorMin * size;
    Vec2 high = origin + anchorMax * size;
    Vec2 own = high - low + sizeDelta;
    Vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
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
