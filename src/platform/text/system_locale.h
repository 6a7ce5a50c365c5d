#pragma once
#include <string>

namespace ta {

/// The device's preferred locale as ICU names it ("uk_UA", "kk_KZ", "en"): the first of LC_ALL,
/// LC_MESSAGES and LANG that is set, else the first of SDL's preferred locales (the system's
/// setting where there are no such variables); "" when none names a language.
std::string systemLocale();

/// The language part of `systemLocale()` ("uk", "kk", "en"), or "".
std::string systemLanguageCode();

/// The ICU name of a POSIX locale value ("uk_UA.UTF-8@euro" gives "uk_UA"); "" for "C", "POSIX"
/// and the empty value.
std::string localeFromPosix(const std::string& value);

}  // namespace ta
