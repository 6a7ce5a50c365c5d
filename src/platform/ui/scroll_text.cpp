/*
 * Keeps one number, firstLine_, and derives both the shown text and the state of the buttons from
 * it. The start, the drag and the two button messages all go through scrollTo, which clamps the
 * number and then has show rebuild the text. A change to lines alone therefore appears only at the
 * next such call.
 */
#include "platform/ui/scroll_text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/widget.h"

namespace ta {

void ScrollText::describe(Describe<ScrollText>& d) {
    d.field("lines", &ScrollText::lines)
        .field("visibleLines", &ScrollText::visibleLines)
        .field("lineHeight", &ScrollText::lineHeight)
        .field("upButton", &ScrollText::upButton)
        .field("downButton", &ScrollText::downButton)
        .state("firstLine", &ScrollText::firstLine_)
        .message("scrollUp", &ScrollText::scrollUp)
        .message("scrollDown", &ScrollText::scrollDown);
}

void ScrollText::onStart() {
    scrollTo(firstLine_);
}

void ScrollText::onUpdate() {
    Input* input = engine().service<Input>();
    Widget* widget = get<Widget>();
    if (!input || !widget) return;
    Vec2 at = input->pointerPosition();
    if (input->pointerWentDown()) {
        Vec4 r = widget->screenRect();
        dragging_ = at.x >= r.x && at.x <= r.x + r.z && at.y >= r.y && at.y <= r.y + r.w;
        dragStartY_ = at.y;
        // The drag is measured from the line and height at the press, not from the last frame, so
        // rounding to whole lines does not add up.
        dragStartLine_ = firstLine_;
    }
    if (dragging_ && input->pointerHeld()) {
        // Screen y grows upwards, and pushing the text up brings later lines into view.
        float lines = (at.y - dragStartY_) / (lineHeight * widget->scaleFactor());
        // With a lineHeight of 32 and a scale of 2, a drag of 160 pixels is 2.5 lines, which
        // rounds to 3.
        scrollTo(dragStartLine_ + static_cast<int>(std::lround(lines)));
    }
    if (!input->pointerHeld()) dragging_ = false;
}

void ScrollText::scrollUp() {
    scrollTo(firstLine_ - 1);
}
void ScrollText::scrollDown() {
    scrollTo(firstLine_ + 1);
}

int ScrollText::shownCount() const {
    return std::max(visibleLines, 1);
}

int ScrollText::lastFirstLine() const {
    // With 25 lines and 10 shown the last start is 15; a text shorter than the window gives 0.
    return std::max(0, static_cast<int>(lines.size()) - shownCount());
}

void ScrollText::scrollTo(int line) {
    firstLine_ = std::clamp(line, 0, lastFirstLine());
    show();
}

void ScrollText::show() {
    std::string shown;
    int end = std::min(static_cast<int>(lines.size()), firstLine_ + shownCount());
    for (int i = firstLine_; i < end; ++i) {
        if (i > firstLine_) shown += '\n';
        shown += lines[static_cast<size_t>(i)];
    }
    if (auto* text = get<Text>()) text->text = shown;
    if (upButton) upButton->interactable = firstLine_ > 0;
    if (downButton) downButton->interactable = firstLine_ < lastFirstLine();
}

}  // namespace ta
