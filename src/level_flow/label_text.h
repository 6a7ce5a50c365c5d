#pragma once
#include <string>

namespace ta {

/// A label's text with its "{0}" (the first, if any) replaced by `value`.
inline std::string withValue(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace ta
