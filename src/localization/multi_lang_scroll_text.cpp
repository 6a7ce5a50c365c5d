/*
 * Splits a label's text into lines for the scrolling text.
 */
#include "localization/multi_lang_scroll_text.h"

#include <sstream>

namespace ta {

void MultiLangScrollText::VisualizeString(const std::string& str) {
    ScrollText* scroll = cachedOn(*this, _text);
    if (!scroll) return;
    std::vector<std::string> lines;
    std::istringstream in(str);
    // std::getline gives no empty last line: "a\nb\n" yields two lines, where LinesCount gives 3.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    scroll->lines = std::move(lines);
    // Must follow the assignment, so that the old position is applied to the new lines.
    scroll->scrollTo(scroll->firstLine());
}

}  // namespace ta
