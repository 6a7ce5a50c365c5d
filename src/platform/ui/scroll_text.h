#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// A long text shown a window of lines at a time on the `Text` of its object. A drag over the
/// widget scrolls it, as a finger does on a phone, and so do the optional up and down buttons,
/// which are not interactable at either end. It reads only the pointer, never game time, so it
/// scrolls while the game is frozen.
class ScrollText : public Component {
public:
    static void describe(Describe<ScrollText>& d);

    /// The whole text, one entry per line.
    std::vector<std::string> lines;
    /// How many lines show at once.
    int visibleLines = 10;
    /// Canvas units of drag that move the text by one line.
    float lineHeight = 32;
    Ref<Button> upButton;
    Ref<Button> downButton;

    void onStart() override;
    void onUpdate() override;

    /// Moves the window by one line towards the start or the end.
    void scrollUp();
    void scrollDown();
    /// Index of the first line shown.
    int firstLine() const { return firstLine_; }
    /// Puts `line` at the top, kept within the text.
    void scrollTo(int line);

private:
    void show();
    int shownCount() const;
    int lastFirstLine() const;

    int firstLine_ = 0;
    bool dragging_ = false;
    float dragStartY_ = 0;
    int dragStartLine_ = 0;
};

}  // namespace ta
