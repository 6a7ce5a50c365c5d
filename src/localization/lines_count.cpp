/*
 * Empty text is ruled out first; otherwise "a\nb" and "a\n" both give 2.
 */
#include "localization/lines_count.h"

#include <algorithm>

namespace ta {

int LinesCount(const std::string& str) {
    if (str.empty()) return 0;
    return 1 + static_cast<int>(std::count(str.begin(), str.end(), '\n'));
}

}  // namespace ta
