// The game's own scenes in the three languages: every text the player can see is a label, the
// language buttons switch every one of them, and the button of the current language shows it.
#include <gtest/gtest.h>

#include "app/platform_setup.h"
#include "level_flow/aiming_state_view.h"
#include "level_flow/continue_caption.h"
#include "localization/language_manager.h"
#include "localization/multi_lang_scroll_text.h"
#include "localization/multi_lang_simple_text.h"
#include "localization/multi_lang_text.h"
#include "platform/input/input.h"
#include "platform/render/font.h"
#include "platform/render/text_fit.h"
#include "platform/ui/controls.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

FixtureOptions gameAssets() { return shippedGameOptions(); }

/// Letters need a translation; digits, signs and symbols ("♥", "3", "⚙") read the same in every
/// language.
bool hasLetters(const std::string& text) {
    // The text is decoded first because a Cyrillic letter takes more than one byte in UTF-8. The
    // range 0x400 to 0x4FF also holds the additional Kazakh letters. Accented Latin letters are
    // not counted.
    for (char32_t c : decodeUtf8(text))
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x400 && c <= 0x4FF)) return true;
    return false;
}

/// Something writes the object's text in the current language.
bool localized(Scene& scene, const SceneObject& o) {
    // `o` must have a `Text`: the search below compares text pointers, and a null one would match
    // a view that has no `stateText`.
    if (o.get<MultiLangTextUI>() || o.get<MultiLangSimpleTextUI>() || o.get<MultiLangScrollText>()) return true;
    if (auto* caption = o.get<ContinueCaption>(); caption && caption->labelID >= 0) return true;
    // An `AimingStateView` may sit on another object and write this text through its pointer, so
    // the whole scene is searched. Both of its labels must be set, or one of its two states would
    // stay untranslated.
    for (SceneObject* other : scene.objects())
        if (auto* view = other->get<AimingStateView>();
            view && view->stateText.get() == o.get<Text>() && view->onLabelID >= 0 && view->offLabelID >= 0)
            return true;
    return false;
}

/// A label that reads the same in every language (the names of the languages).
bool sameInEveryLanguage(const SceneObject& o) {
    // Answers true only for a `MultiLangTextUI` whose string equals the English one in all
    // languages. Texts written by other components give false, so they are expected to change on a
    // switch.
    auto* label = o.get<MultiLangTextUI>();
    if (!label) return false;
    for (Language l : kLanguages)
        if (LanguageManager::GetString(label->labelID(), l) !=
            LanguageManager::GetString(label->labelID(), Language::English))
            return false;
    return true;
}

// Hidden objects are included; callers that care about what is shown check `activeInHierarchy`
// themselves. The pointers must not be used after another scene is loaded.
std::vector<SceneObject*> withText(Scene& scene) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : scene.objects())
        if (o->get<Text>()) out.push_back(o);
    return out;
}

// Takes the first match, shown or hidden. Throwing ends the test with the missing name in the
// message, where a null result would have to be checked at each call.
SceneObject& named(Scene& scene, const std::string& name) {
    for (SceneObject* o : scene.objects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object named " + name);
}

void click(Fixture& game, SceneObject& widget) {
    // The rectangle holds x, y, width and height, so (100, 50, 200, 60) has its centre at (200,
    // 80). The object must have a `Widget`.
    Vec4 r = widget.get<Widget>()->screenRect();
    Vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
    Input& input = *game.engine().service<Input>();
    // The press and the release get a frame each, so the interface sees the pointer go down before
    // it comes up.
    input.pressPointer(centre);
    game.step();
    input.releasePointer(centre);
    game.step();
}

// Inside this namespace the plain name `Button` means this struct, so the interface component has
// to be written `ta::Button`. The order of the table matters too: `switchEveryLanguage` expects
// each click to change the texts, so the scene must not start in Kazakh.
struct Button {
    const char* name;
    Language language;
} const kButtons[] = {
    {"KazakhButton", Language::Kazakh}, {"RussianButton", Language::Russian}, {"EnglishButton", Language::English}};

/// Clicks through the languages on the buttons under `row`, checking every text each time.
void switchEveryLanguage(Fixture& game, SceneObject& row) {
    Scene& scene = game.scene();
    // Holds each text as it was in the language before the click.
    std::map<SceneObject*, std::string> previous;
    for (SceneObject* o : withText(scene)) previous[o] = o->get<Text>()->text;
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.name);
        SceneObject* button = nullptr;
        // The button is looked up under `row` and not by name in the whole scene, so the one
        // clicked belongs to the row whose marks are checked below.
        for (SceneObject* child : row.children())
            if (child->name() == b.name) button = child;
        // In a helper this returns only from the helper; the calling test goes on, marked as
        // failed.
        ASSERT_NE(button, nullptr);
        click(game, *button);
        EXPECT_EQ(LanguageManager::currentLang(scene), b.language);
        // All children of the row must be language buttons with a `Current` child, and exactly the
        // clicked one may have it switched on.
        for (SceneObject* other : row.children()) {
            SceneObject* current = other->child("Current");
            ASSERT_NE(current, nullptr) << other->name();
            EXPECT_EQ(current->activeSelf(), other == button) << other->name();
        }
        // Hidden texts are searched for the missing-translation marker too, but only shown ones
        // must differ from before.
        for (SceneObject* o : withText(scene)) {
            const std::string& text = o->get<Text>()->text;
            EXPECT_EQ(text.find("not translated"), std::string::npos) << o->name();
            if (o->activeInHierarchy() && hasLetters(text) && !sameInEveryLanguage(*o)) {
                EXPECT_NE(text, previous[o]) << o->name() << " did not change";
            }
            // Updated after each click, so Russian is compared with Kazakh and English with
            // Russian. A text that stuck after the first switch is caught at the second.
            previous[o] = text;
            auto* label = o->get<MultiLangTextUI>();
            // The exact string is required only of labels that are active and enabled.
            if (!label || !label->isActiveAndEnabled()) continue;
            std::string expected = LanguageManager::GetString(label->labelID(), b.language);
            EXPECT_FALSE(expected.empty()) << o->name() << " shows label " << label->labelID();
            // A label with `toUpper` shows a changed form of its string, so it is held only to the
            // checks above.
            if (!label->toUpper) {
                EXPECT_EQ(text, expected) << o->name();
            }
        }
    }
}

class Languages : public ::testing::TestWithParam<const char*> {
protected:
    // The chosen language outlives a scene and its fixture. Resetting it both before and after
    // keeps the result independent of the order in which the tests run.
    void SetUp() override { LanguageManager::resetProcessState(); }
    void TearDown() override { LanguageManager::resetProcessState(); }
};

TEST_P(Languages, EveryTextWithLettersIsALabel) {
    Fixture game(gameAssets());
    game.engine().loadSceneNow(GetParam());
    // One frame runs before the texts are read, so they are judged as the running scene shows them
    // and not as they were loaded.
    game.step();
    for (SceneObject* o : withText(game.scene())) {
        const std::string& text = o->get<Text>()->text;
        if (hasLetters(text)) {
            EXPECT_TRUE(localized(game.scene(), *o)) << o->name() << " shows \"" << text << "\" in one language only";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, Languages, ::testing::Values("MainMenu", "PrivacePolicy", "level1", "level2", "level3", "level4", "arena"));

TEST(LanguageButtons, TheMenuSwitchesEveryTextAndThePrivacySceneFollows) {
    LanguageManager::resetProcessState();
    Fixture game(gameAssets());
    game.engine().loadSceneNow("MainMenu");
    game.step();
    switchEveryLanguage(game, named(game.scene(), "LanguageButtons"));
    // `switchEveryLanguage` ends in English, so Kazakh is chosen again here; otherwise the next
    // scene could not show that the choice carried over.
    click(game, named(game.scene(), "KazakhButton"));
    EXPECT_EQ(named(game.scene(), "ContinueLevel").get<Text>()->text, "1-деңгей");
    game.engine().loadSceneNow("PrivacePolicy");
    game.step();
    const std::string& shown = named(game.scene(), "PrivacyText").get<Text>()->text;
    // Only the first line is compared. The text after the first line break is free to change.
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "Ойын сіз туралы ештеңе жинамайды.");
    EXPECT_EQ(named(game.scene(), "PrivacyTitle").get<Text>()->text, "Құпиялылық саясаты");
    LanguageManager::resetProcessState();
}

TEST(LanguageButtons, TheOptionsPanelSwitchesEveryTextAndTheMenuKeepsTheLanguage) {
    LanguageManager::resetProcessState();
    Fixture game(gameAssets());
    game.engine().loadSceneNow("level1");
    game.step();
    // The order is needed: the start panel has to be closed before the options button is pressed,
    // and the language buttons can take clicks only once the options panel is open.
    click(game, named(game.scene(), "StartButton"));
    click(game, named(game.scene(), "OptionsButton"));
    ASSERT_TRUE(named(game.scene(), "OptionsPanel").activeSelf());
    switchEveryLanguage(game, named(game.scene(), "LanguageButtons"));
    click(game, named(game.scene(), "KazakhButton"));
    game.engine().loadSceneNow("MainMenu");
    game.step();
    // The language was chosen in the level, so finding it here shows that loading another scene
    // does not reset it.
    EXPECT_EQ(LanguageManager::currentLang(game.scene()), Language::Kazakh);
    EXPECT_EQ(named(game.scene(), "ContinueButton").child("Label")->get<Text>()->text, "Жалғастыру");
    LanguageManager::resetProcessState();
}

constexpr float kSmallestTextPixels = 20;

struct ScreenSize {
    int width, height;
};

// GoogleTest finds this by the type of its argument and prints a failing parameter as 1280x720
// instead of raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }

/// Every shown text fits its rectangle on the screen as it is drawn: at its size or made smaller,
/// never below a readable size, with no word past the sides, no line past the top or bottom, and
/// a button's label on one line.
void expectTextsFit(Scene& scene, const std::string& where) {
    Font& font = Font::standard();
    for (SceneObject* o : withText(scene)) {
        const Text& text = *o->get<Text>();
        Widget* widget = o->get<Widget>();
        if (!o->activeInHierarchy() || !widget || text.text.empty()) continue;
        Vec4 r = widget->screenRect();
        // The font size is multiplied by the canvas scale to get screen pixels, the same measure
        // as the rectangle. A size of 30 at a scale of 0.5 asks for 15 pixels, which is under the
        // limit even before any shrinking.
        FittedText fitted = fitText(font, text.text, text.alignment, text.fontSize * widget->scaleFactor(), Vec2(r.z, r.w));
        EXPECT_TRUE(fitted.fits) << where << ": " << o->name() << " \"" << text.text << "\" runs past its "
                                 << r.z << " x " << r.w << " rectangle";
        EXPECT_GE(fitted.size, kSmallestTextPixels)
            << where << ": " << o->name() << " \"" << text.text << "\" is made too small to read";
        // A button's label reads at a glance on one line ("Next level ▶" with its arrow).
        if (o->parent() && o->parent()->get<ta::Button>() && text.text.find('\n') == std::string::npos) {
            // One line is one line height and two are about twice that, so the extra hundredth
            // only absorbs rounding. Labels with a line break of their own are left out by the
            // condition above.
            EXPECT_LE(fitted.layout.size.y, font.lineHeight() * 1.01f)
                << where << ": the label of " << o->parent()->name() << " \"" << text.text << "\" wraps";
        }
    }
}

/// Every panel and caption the player can meet in a level, shown at once.
constexpr const char* kShownInTurn[] = {"BeginPanel",     "OptionsPanel",    "SkillsPanel",   "LevelCompletePanel",
                                        "CanvasAiming",   "TooShortCaption", "ExitCaption",   "VictoryCaption",
                                        "RestartCaption", "GameEndText",     "DestroyedCaption", "PrevLevel",
                                        "NextLevel",      "SkillsClose"};

class LanguageTexts : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LanguageTexts, EveryPanelsTextsFitInEveryLanguage) {
    const ScreenSize screen = GetParam();
    for (Language language : kLanguages) {
        for (const char* sceneName : {"MainMenu", "PrivacePolicy", "level1", "level2", "level3", "level4", "arena"}) {
            // Each pair of language and scene starts from a clean state and a new fixture, so
            // panels opened for one pair cannot affect the next.
            LanguageManager::resetProcessState();
            Fixture game(shippedGameOptions(screen.width, screen.height));
            game.engine().loadSceneNow(sceneName);
            game.step();
            LanguageManager::setCurrentLang(game.scene(), language);
            // A name that the scene does not have is passed over, so one list serves the menu, the
            // privacy scene and the levels.
            for (const char* shown : kShownInTurn)
                for (SceneObject* o : game.scene().objects())
                    if (o->name() == shown) o->setActive(true);
            // The captions that carry a number, with the widest one they show.
            for (SceneObject* o : game.scene().objects())
                if (o->name() == "RestartText") o->get<Text>()->text = LanguageManager::GetString(game.scene(), 304);
            // No frame runs between showing the panels and this check, so the texts are measured
            // exactly as the calls above left them.
            expectTextsFit(game.scene(), std::string(sceneName) + " in " + languageName(language));
        }
    }
    LanguageManager::resetProcessState();
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageTexts,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}, ScreenSize{2400, 1080},
                                           ScreenSize{1080, 2400}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which is why the sizes are joined with an x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ta::test
