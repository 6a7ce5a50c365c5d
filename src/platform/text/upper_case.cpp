/*
 * Upper-cases through ICU's UTF-16 string and converts back to UTF-8; the result may differ in
 * length from the input.
 */
#include "platform/text/upper_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ta {

std::string toUpper(const std::string& text, const std::string& locale) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.toUpper(icu::Locale(locale.c_str()));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace ta
