/*
 * Turns languages into names for logs and text, and reads them from their numbers in JSON.
 */
#include "localization/language.h"

namespace ta {

std::string languageName(Language language) {
    switch (language) {
        case Language::English:
            return "English";
        case Language::Russian:
            return "Russian";
        case Language::Kazakh:
            return "Kazakh";
    }
    // Reached by a value cast from outside the enum, such as 0, which gives "0".
    return std::to_string(static_cast<int>(language));
}

Language FieldCodec<Language>::read(const Json& j, LoadContext&) {
    if (!j.is_number_integer()) throwWrongType("language number (1, 2 or 3)", j);
    int value = j.get<int>();
    // Checked against the list before any cast to the enum, so 0 or 4 throws and never becomes a
    // `Language`.
    for (Language language : kLanguages)
        if (static_cast<int>(language) == value) return language;
    throw FieldError("no language has the number " + std::to_string(value) + " (1 English, 2 Russian, 3 Kazakh)");
}

}  // namespace ta
