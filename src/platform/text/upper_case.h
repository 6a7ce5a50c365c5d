#pragma once
#include <string>

namespace ta {

/// `text` (UTF-8) in upper case by the rules of `locale` ("kk_KZ", "tr", "" for the root rules),
/// through ICU: Kazakh and Russian Cyrillic, the German sharp s and the Turkish dotted i each come
/// out as their language writes them.
std::string toUpper(const std::string& text, const std::string& locale);

}  // namespace ta
