#pragma once
#include <array>
#include <string>

#include "platform/core/describe.h"

namespace ta {

/// The interface languages; there is no value 0.
enum class Language { English = 1, Russian = 2, Kazakh = 3 };

/// Every language, in ascending order of value.
inline constexpr std::array<Language, 3> kLanguages{Language::English, Language::Russian, Language::Kazakh};

/// "English", "Russian", "Kazakh"; the number for a value outside the three.
std::string languageName(Language language);

/// Scene and asset files give a language by its number, refusing numbers that name none.
template <>
struct FieldCodec<Language> {
    static Language read(const Json& j, LoadContext& ctx);
    static Json write(Language l) { return static_cast<int>(l); }
    static void remap(Language&, const Remap&) {}
};

}  // namespace ta
