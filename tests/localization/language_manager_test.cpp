/*
 * Covers the choice of the current language and the loading of the label file. The
 * LocalizationTest cases run a game engine and follow the language from the device setting or the
 * scene's default, through the static state that survives scene changes, to subscribers and text
 * lookups. The LabelsFile cases need no engine: they write a file into a temporary folder, load it
 * and compare the labels and the log. Language numbers in the JSON are 1 for English, 2 for
 * Russian and 3 for Kazakh.
 */
#include <fstream>

#include "app/platform_setup.h"
#include "localization/labels_data.h"
#include "localization/localization_fixture.h"

namespace ta::test {
namespace {

std::string managerScene(bool autoDetect, int defaultLanguage) {
    return R"({"objects": [{"name": "LM", "components": [{"type": "LanguageManager", "autoDetectLanguage": )" +
           std::string(autoDetect ? "true" : "false") + R"(, "defaultLanguage": )" + std::to_string(defaultLanguage) +
           "}]}]}";
}

// Ukrainian, Belarusian and Russian devices all lead to Russian. German and "C" match no language,
// so the scene's default, 3 for Kazakh, applies, as it does for any device when detection is off.
TEST_F(LocalizationTest, TheFirstLanguageFollowsTheDeviceOrTheDefault) {
    struct Case {
        const char* device;
        bool autoDetect;
        Language expected;
    } cases[] = {
        {"uk_UA.UTF-8", true, Language::Russian},
        {"be_BY.UTF-8", true, Language::Russian},
        {"ru_RU.UTF-8", true, Language::Russian},
        {"en_GB.UTF-8", true, Language::English},
        {"kk_KZ.UTF-8", true, Language::Kazakh},
        {"de_DE.UTF-8", true, Language::Kazakh},
        {"C", true, Language::Kazakh},
        {"en_US.UTF-8", false, Language::Kazakh},
        {"uk_UA.UTF-8", false, Language::Kazakh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The chosen language is process state that outlives a scene, so without this reset the
        // second row would keep the first row's language and never look at the device.
        LanguageManager::resetProcessState();
        // Has to come before the load, since the manager picks its language while the scene starts
        // up.
        setDeviceLanguage(c.device);
        game->load(managerScene(c.autoDetect, 3));
        game->step();
        EXPECT_EQ(LanguageManager::currentLang(game->scene()), c.expected);
        EXPECT_TRUE(
            game->log().contains("LanguageManager: initialized. Current language: " + languageName(c.expected)));
        EXPECT_TRUE(LanguageManager::initLang());
    }
}

TEST_F(LocalizationTest, TheChosenLanguageCarriesIntoTheNextSceneWithoutDetection) {
    game->load(managerScene(true, 2));
    game->step();
    ASSERT_EQ(LanguageManager::currentLang(game->scene()), Language::English);
    game->object("LM").get<LanguageManager>()->SetKazakhLang();
    // The device and the scene's default now both say Russian and the first scene began in
    // English, so Kazakh below can only come from the choice made by hand.
    setDeviceLanguage("ru_RU.UTF-8");
    // The first scene has already logged its "initialized" line, which would fail the checks below
    // if it stayed.
    const_cast<LogCapture&>(game->log()).clear();
    game->load(managerScene(true, 2), "Next");
    game->step();
    EXPECT_EQ(LanguageManager::currentLang(game->scene()), Language::Kazakh);
    EXPECT_TRUE(game->log().contains("LanguageManager: language Kazakh"));
    EXPECT_EQ(game->log().count("LanguageManager: initialized. Current language: Kazakh"), 0);
    for (const LogLine& line : game->log().lines()) EXPECT_EQ(line.text.find("initialized"), std::string::npos);
}

TEST_F(LocalizationTest, SettingALanguageWithoutAManagerMakesOneThatOutlivesTheScene) {
    game->load(R"({"objects": [{"name": "Nothing"}]})");
    LanguageManager::setCurrentLang(game->scene(), Language::Kazakh);
    SceneObject* made = game->scene().find("LanguageManager");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get<LanguageManager>()->defaultLanguage, Language::Russian);
    game->load(R"({"objects": [{"name": "Other"}]})", "Other");
    // The same pointer as before the load: the object was carried over, not made again for the new
    // scene.
    EXPECT_EQ(game->scene().find("LanguageManager"), made);
    EXPECT_EQ(LanguageManager::currentLang(game->scene()), Language::Kazakh);
}

TEST_F(LocalizationTest, EverySettingNotifiesEverySubscriberInOrderEvenForTheSameLanguage) {
    game->load(R"({"objects": [{"name": "Nothing"}]})");
    std::vector<std::string> calls;
    // Only the addresses of these two are used, as keys that tell the subscriptions apart when
    // they are removed.
    int first = 0, second = 0;
    LanguageManager::onLanguageChanged().subscribe(&first, [&] { calls.push_back("first"); });
    // Reading the language inside the callback shows that it is already changed when subscribers
    // are called.
    LanguageManager::onLanguageChanged().subscribe(
        &second, [&] { calls.push_back("second:" + languageName(LanguageManager::currentLang(game->scene()))); });
    LanguageManager::setCurrentLang(game->scene(), Language::English);
    LanguageManager::setCurrentLang(game->scene(), Language::English);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:English", "first", "second:English"}));
    EXPECT_EQ(game->log().count("LanguageManager: language English"), 2);
    // The callbacks hold references to locals of this test and the event is static, so both must
    // be removed before the test returns.
    LanguageManager::onLanguageChanged().unsubscribe(&first);
    LanguageManager::onLanguageChanged().unsubscribe(&second);
}

TEST_F(LocalizationTest, LookupsAnswerInTheCurrentOrTheGivenLanguage) {
    game->load(managerScene(false, 2));
    game->step();
    ASSERT_FALSE(LabelsData::labels().empty());
    const Label& first = LabelsData::labels().front();
    // Get() may add a missing language to the label, so it is called on a copy and the stored
    // label stays as it is.
    Label copy = first;
    // Detection is off and the default is 2, so the answer is Russian although the device reports
    // English.
    EXPECT_EQ(LanguageManager::GetString(game->scene(), first.id()), copy.Get(Language::Russian));
    EXPECT_EQ(LanguageManager::GetString(first.id(), Language::Kazakh), copy.Get(Language::Kazakh));
    // An unknown id yields the shared default label itself, which is why addresses are compared,
    // not texts.
    EXPECT_EQ(&LanguageManager::GetLabel(-12345), &LabelsData::defaultLabel());
    EXPECT_EQ(LanguageManager::GetString(-12345, Language::English), LabelsData::defaultLabel().Get(Language::English));
}

// Gives each test its own log capture and an empty temporary folder that serves as the asset root
// for loadOrCreate().
class LabelsFile : public ::testing::Test {
protected:
    void SetUp() override { registerAllTypes(); }
    LogCapture log;
    TempDir dir;
    void write(const std::string& text) {
        // An output stream does not create folders, so this one must exist first. The stream below
        // is a temporary and closes at the end of its statement, so the text is on disk before a
        // test loads it.
        std::filesystem::create_directories(dir.path() / "resources");
        std::ofstream(dir.path() / LabelsData::kResourceName) << text;
    }
};

// A missing file is reported only by the "created instance" line. A file that is present but
// unusable adds one warning, which names the file and the place in it: the number 4 is found at
// /_labels/0/translations/0/key, the first entry of the first label.
TEST_F(LabelsFile, AFileThatIsNotLabelsDataCountsAsMissing) {
    struct Case {
        const char* text;
        const char* warning;  // "" for none
    } cases[] = {
        {nullptr, ""},
        {"{\"type\": \"LabelsData\", ", "at /: syntax error"},
        {R"({"type": "ScriptableObjectPlayerData"})",
         "at /type: the record is 'ScriptableObjectPlayerData', not labels data"},
        {R"({"type": "LabelsData", "_labels": [{"_id": 1, "translations": [{"key": 4, "value": "x"}]}]})",
         "at /_labels/0/translations/0/key: no language has the number 4"},
        {R"({"type": "LabelsData", "_labels": [{"id": 1}]})", "at /_labels/0/id: unknown key 'id'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        log.clear();
        // Clears away the previous row's file, so that each row sees only its own text or none.
        std::filesystem::remove_all(dir.path() / "resources");
        if (c.text) write(c.text);
        auto labels = LabelsData::loadOrCreate({dir.path()});
        EXPECT_TRUE(log.contains("LabelsData: loaded instance from resources is null, created instance"));
        int warnings = 0;
        for (const LogLine& line : log.lines()) {
            if (line.level != LogLevel::Warning) continue;
            ++warnings;
            EXPECT_NE(line.text.find((dir.path() / LabelsData::kResourceName).string()), std::string::npos)
                << line.text;
            EXPECT_NE(line.text.find(c.warning), std::string::npos) << line.text;
        }
        // Tests the first character of the expected warning, so an empty string means that no
        // warning may appear.
        EXPECT_EQ(warnings, *c.warning ? 1 : 0);
        // One bad entry discards the whole file: nothing of label 1 is kept in the row with
        // language number 4.
        EXPECT_TRUE(labels->ownLabels().empty());
    }
}

TEST_F(LabelsFile, StoredLabelsKeepTheirEntriesAsWritten) {
    write(R"({"type": "LabelsData",
              "_labels": [{"_id": 2, "translations": [{"key": 2, "value": "Пауза"}]},
                          {"_id": 5, "translations": [{"key": 1, "value": "Play"}, {"key": 3, "value": "Ойнау"}]}],
              "_defaultLabel": {"_id": -1, "translations": [{"key": 1, "value": "?"}]}})");
    auto labels = LabelsData::loadOrCreate({dir.path()});
    EXPECT_FALSE(log.contains("LabelsData: loaded instance from resources is null, created instance"));
    ASSERT_EQ(labels->ownLabels().size(), 2u);
    // Loading does not fill gaps: label 2 comes back with its single Russian text, and label 5
    // below has no Russian entry.
    EXPECT_EQ(labels->ownLabels()[0].Keys(), std::vector<Language>{Language::Russian});
    EXPECT_EQ(labels->ownLabels()[1].toString(), "Label (id:5).[English:Play, Kazakh:Ойнау]");
    EXPECT_EQ(labels->ownDefaultLabel().toString(), "Label (id:-1).[English:?]");
}

TEST_F(LabelsFile, AFreshInstanceHasADefaultLabelOfThreeEmptyTexts) {
    LabelsData fresh;
    EXPECT_TRUE(fresh.ownLabels().empty());
    EXPECT_EQ(fresh.ownDefaultLabel().toString(), "Label (id:-1).[English:, Russian:, Kazakh:]");
}

}  // namespace
}  // namespace ta::test
