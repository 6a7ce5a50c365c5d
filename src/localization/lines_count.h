#pragma once
#include <string>

namespace ta {

/// Lines of a text: 0 when empty, else 1 plus its line feeds (a final line feed starts one more).
int LinesCount(const std::string& str);

}  // namespace ta
