/*
 * Checks the components that put localized texts, objects, pictures, meshes, materials, sounds and
 * videos onto their neighbours on the same object. Each test loads a small scene and calls set(),
 * which changes the current language; the components react through that change, and the test then
 * reads the target component. Languages without an entry are covered in each group, because the
 * outcome differs: texts show a placeholder, pictures, meshes and clips are cleared, and a video
 * player is left alone.
 */
#include "localization/labels_data.h"
#include "localization/localization_fixture.h"
#include "localization/multi_lang_text.h"
#include "localization/multi_lang_video.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/controls.h"

namespace ta::test {
namespace {

// The scene text below repeats this number as a literal, so both must change together. It must not
// match a shipped label's id either, because TearDown() erases by id.
constexpr int kTestLabel = 90001;

/// Adds a label of its own to the process's labels for the length of a test.
class LocalizedComponents : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Label label(kTestLabel);
        label.Set(Language::English, "Sound");
        label.Set(Language::Russian, "Звук");
        label.Set(Language::Kazakh, "дыбыс әіүұқғңөһ");
        LabelsData::labels().push_back(label);
    }
    void TearDown() override {
        // The label list belongs to the process, not to the game, so a label left here would still
        // be there for later tests and be added again by the next SetUp().
        std::erase_if(LabelsData::labels(), [](const Label& l) { return l.id() == kTestLabel; });
        LocalizationTest::TearDown();
    }
    // The tests read their results straight after this call without stepping a frame, so
    // components have to update within it.
    void set(Language language) { LanguageManager::setCurrentLang(game->scene(), language); }
    std::string text(const std::string& object) { return game->object(object).get<Text>()->text; }
};

// "Bare" has a localized text but no Text beside it, so each language change also runs over a
// component with nothing to write to. "Simple" carries its own texts and has none for Kazakh.
const std::string kTexts = R"({"objects": [
  {"name": "Caption", "components": [{"type": "Text"}, {"type": "MultiLangTextUI", "_labelID": 90001}]},
  {"name": "Shout", "components": [{"type": "Text"}, {"type": "MultiLangTextUI", "_labelID": 90001, "toUpper": true}]},
  {"name": "Sign", "components": [{"type": "TextMesh"}, {"type": "MultiLangTextMesh", "_labelID": 90001}]},
  {"name": "Simple", "components": [{"type": "Text"}, {"type": "MultiLangSimpleTextUI",
     "translations": [{"lang": 1, "text": "Hello"}, {"lang": 2, "text": "Привет"}]}]},
  {"name": "Bare", "components": [{"type": "MultiLangTextUI", "_labelID": 90001}]}
]})";

// The Kazakh sample holds letters that Russian lacks, so the upper-case row fails if the
// conversion knows only the Russian alphabet. The placeholder of the simple text has no trailing
// blank, unlike the one that Label::Get() adds.
TEST_F(LocalizedComponents, TextsFollowTheLanguageAndFallBackWhereTheyHaveNone) {
    game->load(kTexts);
    struct Case {
        Language language;
        const char* caption;
        const char* shout;
        const char* simple;
    } cases[] = {
        {Language::English, "Sound", "SOUND", "Hello"},
        {Language::Kazakh, "дыбыс әіүұқғңөһ", "ДЫБЫС ӘІҮҰҚҒҢӨҺ", "not translated"},
        {Language::Russian, "Звук", "ЗВУК", "Привет"},
    };
    for (const Case& c : cases) {
        set(c.language);
        EXPECT_EQ(text("Caption"), c.caption);
        EXPECT_EQ(text("Shout"), c.shout);
        EXPECT_EQ(game->object("Sign").get<TextMesh>()->text, c.caption);
        EXPECT_EQ(text("Simple"), c.simple);
    }
    // Upper case is for the screen only: the label keeps its text.
    EXPECT_EQ(LanguageManager::GetString(kTestLabel, Language::Kazakh), "дыбыс әіүұқғңөһ");
}

TEST_F(LocalizedComponents, ADisabledTextKeepsItsLanguageUntilItIsEnabledAgain) {
    game->load(kTexts);
    set(Language::English);
    SceneObject& caption = game->object("Caption");
    caption.setActive(false);
    set(Language::Russian);
    // The language is Russian by now, but an inactive object is not updated and still shows the
    // English text.
    EXPECT_EQ(caption.get<Text>()->text, "Sound");
    caption.setActive(true);
    // Enabling applies the current language at once, so the change missed in between is made up
    // for.
    EXPECT_EQ(caption.get<Text>()->text, "Звук");
    auto* label = caption.get<MultiLangTextUI>();
    // The same again with the component's own switch: the object stays active and its Text stays
    // visible, yet it is not updated.
    label->setEnabled(false);
    set(Language::Kazakh);
    EXPECT_EQ(caption.get<Text>()->text, "Звук");
    label->setEnabled(true);
    EXPECT_EQ(caption.get<Text>()->text, "дыбыс әіүұқғңөһ");
}

// A language may own several objects, as Russian does here, and all of them switch together. The
// Kazakh entry names no object, so choosing it hides the other languages' objects and shows
// nothing.
TEST_F(LocalizedComponents, ObjectSetsShowOnlyTheCurrentLanguagesObjects) {
    game->load(R"({"objects": [
      {"name": "FlagRu"}, {"name": "BannerRu"}, {"name": "FlagEn"},
      {"name": "Switch", "components": [{"type": "MultiLangObject", "translations": [
        {"lang": 2, "obj": "FlagRu"}, {"lang": 2, "obj": "BannerRu"}, {"lang": 1, "obj": "FlagEn"}, {"lang": 3, "obj": null}]}]}
    ]})");
    struct Case {
        Language language;
        bool ru, en;
    } cases[] = {{Language::Russian, true, false}, {Language::English, false, true}, {Language::Kazakh, false, false}};
    for (const Case& c : cases) {
        set(c.language);
        EXPECT_EQ(game->named("FlagRu").activeSelf(), c.ru);
        EXPECT_EQ(game->named("BannerRu").activeSelf(), c.ru);
        EXPECT_EQ(game->named("FlagEn").activeSelf(), c.en);
    }
}

// No component here has a Kazakh entry, so the third row expects each target to be emptied and not
// to keep the Russian asset.
TEST_F(LocalizedComponents, PicturesMeshesAndMaterialsSwitchAndClearWithoutAnEntry) {
    game->load(R"({"objects": [
      {"name": "Picture", "components": [{"type": "Image"}, {"type": "MultiLangImage", "translations": [
        {"lang": 1, "sprite": "textures/test_flag_en.json"}, {"lang": 2, "sprite": "textures/test_flag_ru.json"}]}]},
      {"name": "Raw", "components": [{"type": "RawImage"}, {"type": "MultiLangRawImage", "translations": [
        {"lang": 1, "texture": "textures/test_flag_en.json"}, {"lang": 2, "texture": "textures/test_flag_ru.json"}]}]},
      {"name": "Sprite", "components": [{"type": "SpriteRenderer"}, {"type": "MultiLangSpriteRenderer", "translations": [
        {"lang": 1, "sprite": "textures/test_flag_en.json"}, {"lang": 2, "sprite": "textures/test_flag_ru.json"}]}]},
      {"name": "Shape", "components": [{"type": "MeshRenderer"}, {"type": "MeshFilter"}, {"type": "MultiLangMesh",
        "translations": [{"lang": 1, "mesh": "sphere"}, {"lang": 2, "mesh": "cone"}]}]},
      {"name": "Banner", "components": [{"type": "MeshRenderer", "material": "materials/test_banner.json"},
        {"type": "MultiLangMaterial", "setEmission": true, "translations": [
        {"lang": 1, "texture": "textures/test_flag_en.json"}, {"lang": 2, "texture": "textures/test_flag_ru.json"}]}]},
      {"name": "OtherBanner", "components": [{"type": "MeshRenderer", "material": "materials/test_banner.json"}]}
    ]})");
    auto& assets = game->engine().assets();
    // The comparisons below are by address and rely on the asset store returning the same object
    // for the same path.
    const Texture* en = &assets.load<Texture>("textures/test_flag_en.json");
    const Texture* ru = &assets.load<Texture>("textures/test_flag_ru.json");
    struct Case {
        Language language;
        const Texture* picture;
        std::optional<MeshKind> mesh;
    } cases[] = {{Language::English, en, MeshKind::Sphere},
                 {Language::Russian, ru, MeshKind::Cone},
                 {Language::Kazakh, nullptr, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(languageName(c.language));
        set(c.language);
        EXPECT_EQ(game->object("Picture").get<Image>()->sprite.get(), c.picture);
        EXPECT_EQ(game->object("Raw").get<RawImage>()->texture.get(), c.picture);
        EXPECT_EQ(game->object("Sprite").get<SpriteRenderer>()->sprite.get(), c.picture);
        EXPECT_EQ(game->object("Shape").get<MeshFilter>()->mesh, c.mesh);
        // This banner has no localized component. It changes because it shares its material file
        // with "Banner", and the switch writes into that shared material.
        const MeshRenderer* other = game->object("OtherBanner").get<MeshRenderer>();
        EXPECT_EQ(other->drawnTexture(), c.picture);
        // The emission map follows as well because the scene sets "setEmission" to true.
        EXPECT_EQ(other->material->getTexture("_EmissionMap").get(), c.picture);
    }
}

TEST_F(LocalizedComponents, APlayingSourceTakesTheNewClipWithoutStartingAgain) {
    game->load(R"({"objects": [{"name": "Voice", "components": [
      {"type": "AudioSource", "clip": "sounds/engine.wav", "loop": true},
      {"type": "MultiLangAudio", "translations": [{"lang": 1, "clip": "sounds/engine.wav"}, {"lang": 2, "clip": "sounds/win.wav"}]}]}]})");
    set(Language::English);
    auto* source = game->object("Voice").get<AudioSource>();
    source->play();
    auto* mixer = game->engine().service<AudioMixer>();
    // The content of this buffer is not checked; mixing it only moves the playing position on by
    // 1000 samples.
    std::vector<float> out(1000);
    mixer->mix(out);
    set(Language::Russian);
    const AudioClip& win = game->engine().assets().load<AudioClip>("sounds/win.wav");
    EXPECT_EQ(source->clip.get(), &win);
    EXPECT_TRUE(source->isPlaying());
    std::vector<float> next(8);
    mixer->mix(next);
    // Sample i of the new buffer must equal sample 1000 + i of the win clip: the position carries
    // over to the new clip. A restart would give sample i instead. The clip must hold at least
    // 1008 samples, since the index is not checked.
    for (size_t i = 0; i < next.size(); ++i) EXPECT_FLOAT_EQ(next[i], win.samples[1000 + i]) << i;
    // A stopped source stays stopped, and a language without a clip takes the clip away.
    source->stop();
    set(Language::English);
    EXPECT_FALSE(source->isPlaying());
    set(Language::Kazakh);
    EXPECT_EQ(source->clip.get(), nullptr);
}

// The player starts with a URL of its own and source 1, so values left over from the scene would
// show up in the first rows.
TEST_F(LocalizedComponents, VideoEntriesSetTheClipTheUrlAndWhereToPlayFrom) {
    game->load(R"({"objects": [{"name": "Screen", "components": [
      {"type": "VideoPlayer", "playOnAwake": false, "url": "videos/old.mp4", "source": 1},
      {"type": "MultiLangVideo", "translations": [
        {"lang": 1, "clip": "videos/howto_en.mp4", "url": "videos/howto_ru.mp4"},
        {"lang": 2},
        {"lang": 3, "url": "videos/howto_kk.mp4"}]}]}]})");
    auto* player = game->object("Screen").get<VideoPlayer>();
    const VideoClip* en = &game->engine().assets().load<VideoClip>("videos/howto_en.mp4");
    // A clip takes precedence: English has both, so the URL is copied but the source is the clip.
    // The source becomes Url only for an entry with a URL and no clip, as for Kazakh. The empty
    // Russian entry clears both and sets the source back to the clip.
    struct Case {
        Language language;
        const VideoClip* clip;
        const char* url;
        VideoSource source;
    } cases[] = {
        {Language::English, en, "videos/howto_ru.mp4", VideoSource::VideoClip},
        {Language::Russian, nullptr, "", VideoSource::VideoClip},
        {Language::Kazakh, nullptr, "videos/howto_kk.mp4", VideoSource::Url},
    };
    for (const Case& c : cases) {
        set(c.language);
        EXPECT_EQ(player->clip.get(), c.clip);
        EXPECT_EQ(player->url, c.url);
        EXPECT_EQ(player->source, c.source);
    }
    // A language without an entry leaves the player as it was.
    auto* video = game->object("Screen").get<MultiLangVideo>();
    // Removes the Kazakh entry, the last in the list. English is set first to give the player
    // known values, which must then survive the switch to Kazakh.
    video->translations.pop_back();
    set(Language::English);
    set(Language::Kazakh);
    EXPECT_EQ(player->clip.get(), en);
    EXPECT_EQ(player->url, "videos/howto_ru.mp4");
    EXPECT_EQ(player->source, VideoSource::VideoClip);
}

}  // namespace
}  // namespace ta::test
