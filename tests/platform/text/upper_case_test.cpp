/*
 * Checks that `toUpper` works on whole UTF-8 strings and lets the locale choose between mappings.
 */
#include "platform/text/upper_case.h"

#include <gtest/gtest.h>

namespace ta {
namespace {

TEST(UpperCase, FollowsTheRulesOfTheLocale) {
    // The same "istanbul" gets a dotted capital only in Turkish, and "ß" grows into two letters,
    // so the result can be longer than the text.
    struct Case {
        const char* locale;
        const char* text;
        const char* upper;
    } cases[] = {
        {"kk_KZ", "әіүұқғңөһ", "ӘІҮҰҚҒҢӨҺ"},
        {"kk_KZ", "Қазақша ойнау", "ҚАЗАҚША ОЙНАУ"},
        {"ru_RU", "ёжик в тумане", "ЁЖИК В ТУМАНЕ"},
        {"en_US", "level complete!", "LEVEL COMPLETE!"},
        {"en_US", "istanbul", "ISTANBUL"},
        {"tr_TR", "istanbul", "İSTANBUL"},
        {"de_DE", "straße", "STRASSE"},
        {"", "mixed Текст 12", "MIXED ТЕКСТ 12"},
        {"en", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(toUpper(c.text, c.locale), c.upper) << c.locale << " " << c.text;
}

}  // namespace
}  // namespace ta
