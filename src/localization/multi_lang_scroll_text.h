#pragma once
#include "localization/multi_lang_text.h"
#include "platform/ui/scroll_text.h"

namespace ta {

/// A label's text, one line per line feed, on the scrolling text of its object; the window of
/// lines stays where the reader had it, as far as the new text reaches.
class MultiLangScrollText : public MultiLangTextBase {
public:
    static void describe(Describe<MultiLangScrollText>& d) { describeText(d); }

protected:
    void VisualizeString(const std::string& str) override;

private:
    Ref<ScrollText> _text;
};

}  // namespace ta
