/*
 * Reads and writes language pairs as JSON. readLanguagePair handles "lang" and the errors for
 * every pair type, while the caller's callback handles the content keys; SwitchVideo has its own
 * codec because it holds two contents.
 */
#include "localization/switch_pairs.h"

namespace ta {

void readLanguagePair(const Json& j, LoadContext& ctx, const std::string& shape, Language& lang,
                      const std::function<bool(const std::string& key, const Json& value)>& readContent) {
    if (!j.is_object()) throwWrongType(("object " + shape).c_str(), j);
    // Checked before the loop, so a missing "lang" is reported ahead of any bad key.
    if (!j.contains("lang")) throw FieldError("missing 'lang'");
    for (auto& [key, value] : j.items()) {
        try {
            if (key == "lang")
                lang = FieldCodec<Language>::read(value, ctx);
            else if (!readContent(key, value))
                throw FieldError("unknown key '" + key + "'");
        } catch (FieldError& e) {
            // Prepending builds the path from the inside out: a problem at "/x" within "clip"
            // becomes "/clip/x" for the caller.
            e.pointer = "/" + key + e.pointer;
            throw;
        }
    }
}

SwitchVideo FieldCodec<SwitchVideo>::read(const Json& j, LoadContext& ctx) {
    SwitchVideo video;
    readLanguagePair(j, ctx, "{\"lang\": language, \"clip\": ..., \"url\": ...}", video.lang,
                     [&](const std::string& key, const Json& value) {
                         if (key == "clip")
                             video.clip = FieldCodec<Ref<VideoClip>>::read(value, ctx);
                         else if (key == "url")
                             video.url = FieldCodec<std::string>::read(value, ctx);
                         else
                             return false;
                         return true;
                     });
    return video;
}

Json FieldCodec<SwitchVideo>::write(const SwitchVideo& v) {
    // The language goes out as its number, and both contents are written even when empty.
    return Json{
        {"lang", static_cast<int>(v.lang)}, {"clip", FieldCodec<Ref<VideoClip>>::write(v.clip)}, {"url", v.url}};
}

}  // namespace ta
