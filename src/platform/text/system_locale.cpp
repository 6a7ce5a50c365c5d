/*
 * Works out the device's locale from the POSIX variables or, when they give nothing, from SDL, and
 * puts either answer through the same ICU canonicalization. An empty string stands for "no
 * language" at every step, so a failure falls through to the next source or to the caller.
 */
#include "platform/text/system_locale.h"

#include <SDL.h>
#include <unicode/uloc.h>

#include <cstdlib>

namespace ta {

std::string localeFromPosix(const std::string& value) {
    // With neither character present, find_first_of gives npos and substr keeps the whole value.
    std::string name = value.substr(0, value.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "";
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(name.c_str(), canonical, sizeof canonical, &status);
    return U_SUCCESS(status) ? canonical : "";
}

namespace {
std::string fromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string name;
    if (locales[0].language) {
        name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
    }
    // The strings belong to SDL's list, so it is freed only once `name` holds its own copy.
    SDL_free(locales);
    return localeFromPosix(name);
}

std::string fromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even when it names no language: LC_ALL=C gives ""
        // here without a look at LANG.
        if (value && *value) return localeFromPosix(value);
    }
    return "";
}
}  // namespace

std::string systemLocale() {
    // Where the POSIX variables exist they are the device's setting, in their own order of
    // precedence (SDL reads LANG before LC_ALL there); elsewhere SDL asks the system.
    std::string locale = fromEnvironment();
    return locale.empty() ? fromSdl() : locale;
}

std::string systemLanguageCode() {
    std::string locale = systemLocale();
    char language[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(locale.c_str(), language, sizeof language, &status);
    return U_SUCCESS(status) ? language : "";
}

}  // namespace ta
