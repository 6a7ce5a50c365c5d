#pragma once
#include <string>
#include <vector>

#include "localization/language.h"
#include "platform/core/describe.h"

namespace ta {

/// One text in one language.
struct Translation {
    Translation() = default;
    explicit Translation(Language key, std::string value = {}) : key(key), value(std::move(value)) {}
    Language key = Language::English;
    std::string value;
    /// "English:Play".
    std::string toString() const;
};

/// An id with one text per language, as the labels asset stores it.
class Label {
public:
    /// The text that stands for a missing translation.
    static inline const std::string defaultText = "not translated ";

    Label() { InitTranslations(); }
    explicit Label(int id) : _id(id) { InitTranslations(); }

    int id() const { return _id; }
    void setId(int id) { _id = id; }

    /// Fills an empty list with one empty text per language; a list with entries is left alone.
    void InitTranslations();
    /// The first text in `language`; a missing language is added with `defaultText` and kept.
    std::string Get(Language language);
    /// Replaces the first text in `language` where it stands, or appends one.
    void Set(Language language, std::string str);
    /// The languages of the entries, in order of first appearance, each once.
    std::vector<Language> Keys() const;
    /// A new label under `newId` holding every language, this label's texts over the empty ones.
    Label CopyWithOtherId(int newId) const;
    /// "Label (id:7).[English:Play, Russian:Играть, Kazakh:Ойнау]".
    std::string toString() const;

    const std::vector<Translation>& translations() const { return translations_; }
    /// Loading: the entries exactly as stored, without filling in missing languages.
    void setTranslations(std::vector<Translation> translations) { translations_ = std::move(translations); }

private:
    int _id = 0;
    std::vector<Translation> translations_;
};

/// {"key": 1, "value": "Play"}, the key a language's number.
template <>
struct FieldCodec<Translation> {
    static Translation read(const Json& j, LoadContext& ctx);
    static Json write(const Translation& t);
    static void remap(Translation&, const Remap&) {}
};

/// {"_id": 7, "translations": [...]}.
template <>
struct FieldCodec<Label> {
    static Label read(const Json& j, LoadContext& ctx);
    static Json write(const Label& label);
    static void remap(Label&, const Remap&) {}
};

}  // namespace ta
