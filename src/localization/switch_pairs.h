#pragma once
// The language-to-content pairs that the localized components keep in their lists. Scene files
// write each as {"lang": 1, FIELD: VALUE}.
#include <functional>
#include <optional>
#include <string>

#include "localization/language.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/render/mesh_kind.h"
#include "platform/view/texture.h"
#include "platform/video/video_clip.h"

namespace ta {

struct SwitchText {
    Language lang = Language::English;
    std::string text;
};
struct SwitchAudio {
    Language lang = Language::English;
    Ref<AudioClip> clip;
};
struct SwitchSprite {
    Language lang = Language::English;
    Ref<Texture> sprite;
};
struct SwitchTexture {
    Language lang = Language::English;
    Ref<Texture> texture;
};
struct SwitchMesh {
    Language lang = Language::English;
    std::optional<MeshKind> mesh;
};
struct SwitchObject {
    Language lang = Language::English;
    Ref<SceneObject> obj;
};
struct SwitchVideo {
    SwitchVideo() = default;
    SwitchVideo(Language lang, Ref<VideoClip> clip, std::string url = {})
        : lang(lang), clip(clip), url(std::move(url)) {}
    Language lang = Language::English;
    Ref<VideoClip> clip;
    std::string url;
};

/// Reads the keys of a pair object: "lang" into `lang`, every other key through `readContent`,
/// which answers false for a key it does not know. Problems carry the key's pointer.
void readLanguagePair(const Json& j, LoadContext& ctx, const std::string& shape, Language& lang,
                      const std::function<bool(const std::string& key, const Json& value)>& readContent);

/// Reads and writes a pair whose content is the member `Member`, named `Name` in the file; a
/// missing content is the content's empty value.
template <class P, class V, V P::*Member, const char* Name>
struct LanguagePairCodec {
    static P read(const Json& j, LoadContext& ctx) {
        P pair;
        readLanguagePair(j, ctx, std::string("{\"lang\": language, \"") + Name + "\": ...}", pair.lang,
                         [&](const std::string& key, const Json& value) {
                             if (key != Name) return false;
                             pair.*Member = FieldCodec<V>::read(value, ctx);
                             return true;
                         });
        return pair;
    }
    static Json write(const P& pair) {
        return Json{{"lang", static_cast<int>(pair.lang)}, {Name, FieldCodec<V>::write(pair.*Member)}};
    }
    static void remap(P& pair, const Remap& r) { FieldCodec<V>::remap(pair.*Member, r); }
};

inline constexpr char kTextKey[] = "text";
inline constexpr char kClipKey[] = "clip";
inline constexpr char kSpriteKey[] = "sprite";
inline constexpr char kTextureKey[] = "texture";
inline constexpr char kMeshKey[] = "mesh";
inline constexpr char kObjKey[] = "obj";

template <>
struct FieldCodec<SwitchText> : LanguagePairCodec<SwitchText, std::string, &SwitchText::text, kTextKey> {};
template <>
struct FieldCodec<SwitchAudio> : LanguagePairCodec<SwitchAudio, Ref<AudioClip>, &SwitchAudio::clip, kClipKey> {};
template <>
struct FieldCodec<SwitchSprite> : LanguagePairCodec<SwitchSprite, Ref<Texture>, &SwitchSprite::sprite, kSpriteKey> {};
template <>
struct FieldCodec<SwitchTexture>
    : LanguagePairCodec<SwitchTexture, Ref<Texture>, &SwitchTexture::texture, kTextureKey> {};
template <>
struct FieldCodec<SwitchMesh> : LanguagePairCodec<SwitchMesh, std::optional<MeshKind>, &SwitchMesh::mesh, kMeshKey> {};
template <>
struct FieldCodec<SwitchObject> : LanguagePairCodec<SwitchObject, Ref<SceneObject>, &SwitchObject::obj, kObjKey> {};

/// {"lang": 1, "clip": "videos/howto_en.mp4", "url": ""}; both contents may be left out.
template <>
struct FieldCodec<SwitchVideo> {
    static SwitchVideo read(const Json& j, LoadContext& ctx);
    static Json write(const SwitchVideo& v);
    static void remap(SwitchVideo&, const Remap&) {}
};

}  // namespace ta
