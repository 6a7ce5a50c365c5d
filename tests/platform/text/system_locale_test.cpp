/*
 * Checks how POSIX locale settings become a locale name and then the language code of the device.
 * Encoding and modifier are cut off, and "C" and "POSIX" count as no language.
 */
#include "platform/text/system_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ta {
namespace {

TEST(SystemLocale, PosixValuesBecomeLocaleNames) {
    struct Case {
        const char* value;
        const char* locale;
    } cases[] = {
        {"uk_UA.UTF-8", "uk_UA"}, {"kk_KZ.UTF-8@latin", "kk_KZ"}, {"en", "en"}, {"C", ""}, {"POSIX", ""}, {"", ""},
        {"C.UTF-8", ""}};
    for (const Case& c : cases) EXPECT_EQ(localeFromPosix(c.value), c.locale) << c.value;
}

TEST(SystemLocale, TheFirstVariableThatIsSetNamesTheDevicesLanguage) {
    // A null pointer stands for a variable that is not set.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "uk_UA.UTF-8", "uk"},
        {nullptr, "be_BY.UTF-8", "en_US.UTF-8", "be"},
        {"kk_KZ.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", "kk"},
        {nullptr, nullptr, "C", ""},
    };
    unsetenv("LANGUAGE");
    for (const Case& c : cases) {
        // Null values must be unset, not skipped: `LC_ALL` left over from the "kk" case would
        // otherwise decide the next one.
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}})
            value ? setenv(name, value, 1) : unsetenv(name);
        EXPECT_EQ(systemLanguageCode(), c.language) << c.lang;
    }
}

}  // namespace
}  // namespace ta
