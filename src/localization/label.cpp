/*
 * Holds a label's texts as a list of language and text pairs, and reads and writes labels and
 * translations as JSON. Lookups take the first entry of a language, so the order of the list
 * matters. The readers check the object's type, then its keys, then its values, and their errors
 * carry a path to the faulty place.
 */
#include "localization/label.h"

#include <algorithm>

namespace ta {

std::string Translation::toString() const {
    return languageName(key) + ":" + value;
}

void Label::InitTranslations() {
    if (!translations_.empty()) return;
    for (Language language : kLanguages) translations_.emplace_back(language);
}

// Not const, because a missing language is appended to the list. An entry with an empty text
// counts as present and returns the empty text, not `defaultText`.
std::string Label::Get(Language language) {
    for (const Translation& t : translations_)
        if (t.key == language) return t.value;
    translations_.emplace_back(language, defaultText);
    return defaultText;
}

void Label::Set(Language language, std::string str) {
    for (Translation& t : translations_) {
        if (t.key == language) {
            t = Translation(language, std::move(str));
            return;
        }
    }
    translations_.emplace_back(language, std::move(str));
}

std::vector<Language> Label::Keys() const {
    std::vector<Language> keys;
    for (const Translation& t : translations_)
        if (std::find(keys.begin(), keys.end(), t.key) == keys.end()) keys.push_back(t.key);
    return keys;
}

Label Label::CopyWithOtherId(int newId) const {
    // The constructor has already put in an empty text per language, so `Set` overwrites those in
    // place. Entries that share a language collapse into one, with the last text kept.
    Label copy(newId);
    for (const Translation& t : translations_) copy.Set(t.key, t.value);
    return copy;
}

std::string Label::toString() const {
    std::string list;
    for (const Translation& t : translations_) list += (list.empty() ? "" : ", ") + t.toString();
    return "Label (id:" + std::to_string(_id) + ").[" + list + "]";
}

namespace {
/// Reads `key` of an object, the pointer of a problem naming the key.
template <class V>
V readMember(const Json& j, const char* key, LoadContext& ctx) {
    // Thrown outside the try block, so the pointer of a missing key names the enclosing object,
    // not the key.
    if (!j.contains(key)) throw FieldError(std::string("missing '") + key + "'");
    try {
        return FieldCodec<V>::read(j[key], ctx);
    } catch (FieldError& e) {
        // Each level puts its own key in front as the error passes through: "/x" from inside
        // "translations" leaves as "/translations/x".
        e.pointer = std::string("/") + key + e.pointer;
        throw;
    }
}

void refuseOtherKeys(const Json& j, std::initializer_list<const char*> known) {
    for (auto& [key, value] : j.items())
        if (std::none_of(known.begin(), known.end(), [&key = key](const char* k) { return key == k; }))
            throw FieldError("unknown key '" + key + "'", "/" + key);
}
}  // namespace

Translation FieldCodec<Translation>::read(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throwWrongType("object {\"key\": language, \"value\": text}", j);
    // Runs before the members are read, so {"key": 1, "val": "Play"} is reported as unknown key
    // 'val' rather than as a missing 'value'.
    refuseOtherKeys(j, {"key", "value"});
    return Translation(readMember<Language>(j, "key", ctx), readMember<std::string>(j, "value", ctx));
}

Json FieldCodec<Translation>::write(const Translation& t) {
    return Json{{"key", static_cast<int>(t.key)}, {"value", t.value}};
}

Label FieldCodec<Label>::read(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throwWrongType("label object {\"_id\": id, \"translations\": [...]}", j);
    refuseOtherKeys(j, {"_id", "translations"});
    Label label(readMember<int>(j, "_id", ctx));
    // Replaces the empty entries made by the constructor. A language absent from the file
    // therefore stays absent, and `Get` answers it with `defaultText` instead of an empty text.
    label.setTranslations(readMember<std::vector<Translation>>(j, "translations", ctx));
    return label;
}

Json FieldCodec<Label>::write(const Label& label) {
    return Json{{"_id", label.id()},
                {"translations", FieldCodec<std::vector<Translation>>::write(label.translations())}};
}

}  // namespace ta
