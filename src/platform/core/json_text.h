#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace ta {

/// Arrays and objects nested deeper than this are refused: every walk over a parsed document
/// (copies, dumps, the scene builder) recurses, and a hostile file must not exhaust the stack.
constexpr int kMaxJsonDepth = 256;

/// Parses JSON text; every problem (syntax, a number too large for a double, nesting deeper than
/// kMaxJsonDepth) throws SceneError naming `label`, the line, the column and what is wrong.
/// `firstLine` is the line of the file on which `text` starts (for one line of JSON Lines).
/// A key given twice in one object is an error at its JSON pointer; with `duplicates`, each is
/// described there instead and the last value is kept.
Json parseJsonFile(std::string_view text, const std::string& label, int firstLine = 1,
                   std::vector<std::string>* duplicates = nullptr);

/// `value` as JSON text (`indent` as the library takes it); bytes that are not UTF-8 (a scene named
/// on the command line, a text cut inside a character) become U+FFFD instead of failing the write.
std::string jsonText(const Json& value, int indent = -1);

}  // namespace ta
