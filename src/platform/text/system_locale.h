#pragma once
#include <string>

namespace ta {

/// The device's preferred locale as ICU names it ("uk_UA", "kk_KZ", "en"): the first of SDL's
/// preferred locales, else the first of LC_ALL, LC_MESSAGES and LANG that is set; "" when none
/// names a language (unset, "C", "POSIX").
std::string systemLocale();

/// The language part of `systemLocale()` ("uk", "kk", "en"), or "".
std::string systemLanguageCode();

/// The ICU name of a POSIX locale value ("uk_UA.UTF-8@euro" gives "uk_UA"); "" for "C", "POSIX"
/// and the empty value.
std::string localeFromPosix(const std::string& value);

}  // namespace ta
