#pragma once
#include <charconv>
#include <string>

namespace ta {

/// The shortest text that reads back as the same float ("2.01", "3"), for diagnostic lines.
inline std::string logNumber(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace ta
