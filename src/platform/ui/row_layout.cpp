/*
 * Places one child per call by walking the siblings before it, so nothing is stored and changes
 * show at the next call.
 */
#include "platform/ui/row_layout.h"

#include "platform/ui/widget.h"

namespace ta {

void RowLayout::describe(Describe<RowLayout>& d) {
    d.field("spacing", &RowLayout::spacing).field("padding", &RowLayout::padding);
}

Vec4 RowLayout::placeChild(Vec4 parentRect, const SceneObject& child) const {
    float x = parentRect.x + padding;
    for (SceneObject* sibling : object().children()) {
        if (sibling == &child) break;
        auto* w = sibling->get<Widget>();
        if (!w || !sibling->activeInHierarchy()) continue;
        // With padding 10, spacing 4 and two siblings 20 wide, the third starts at 58.
        x += w->sizeDelta.x + spacing;
    }
    Vec2 size = child.get<Widget>()->sizeDelta;
    return {x, parentRect.y + (parentRect.w - size.y) / 2, size.x, size.y};
}

}  // namespace ta
