#pragma once
#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace ta {

/// Arrays and objects nested deeper than this are refused: every walk over a parsed document
/// (copies, dumps, the scene builder) recurses, and a hostile file must not exhaust the stack.
constexpr int kMaxJsonDepth = 256;

/// Parses JSON text; every problem (syntax, a number too large for a double, nesting deeper than
/// kMaxJsonDepth) throws SceneError naming `label`, the line, the column and what is wrong.
/// `firstLine` is the line of the file on which `text` starts (for one line of JSON Lines).
Json parseJsonFile(std::string_view text, const std::string& label, int firstLine = 1);

}  // namespace ta
