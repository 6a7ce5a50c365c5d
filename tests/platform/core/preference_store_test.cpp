#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/asset_store.h"
#include "platform/core/preference_store.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

TEST(PreferenceStore, ValuesSurviveARestartAndAbsentKeysReadTheirDefault) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    {
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.getInt("maxOpenedLevel", 1), 1);
        EXPECT_FLOAT_EQ(prefs.getFloat("zoom", 26.0f), 26.0f);
        prefs.setInt("maxOpenedLevel", 3);
        prefs.setFloat("zoom", 2.0f);
        prefs.setInt("SoundFX", 0);
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("maxOpenedLevel", 1), 3);
    EXPECT_FLOAT_EQ(again.getFloat("zoom", 26.0f), 2.0f);
    EXPECT_EQ(again.getInt("SoundFX", 1), 0);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

TEST(PreferenceStore, AKeyOfTheOtherTypeReadsTheDefault) {
    TempDir dir;
    PreferenceStore prefs(PreferenceStore::fileIn(dir.path()));
    prefs.setFloat("zoom", 30.0f);
    prefs.setInt("levelSpeed", 4);
    EXPECT_EQ(prefs.getInt("zoom", 7), 7);
    EXPECT_FLOAT_EQ(prefs.getFloat("levelSpeed", 1.5f), 1.5f);
}

TEST(PreferenceStore, ACorruptFileIsReportedMovedAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* content;
    };
    for (Case c : {Case{"{\"zoom\": 30.0,"}, Case{"[1, 2]"}, Case{"{\"zoom\": \"far\"}"}, Case{"\x01\x02garbage"}}) {
        TempDir dir;
        fs::path file = PreferenceStore::fileIn(dir.path());
        std::ofstream(file) << c.content;
        LogCapture log;
        PreferenceStore prefs(file);
        EXPECT_FLOAT_EQ(prefs.getFloat("zoom", 26.0f), 26.0f) << c.content;
        fs::path aside = file;
        aside += ".corrupt";
        ASSERT_TRUE(fs::exists(aside)) << c.content;
        EXPECT_EQ(readTextFile(aside), c.content);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
        prefs.setInt("maxOpenedLevel", 2);  // a fresh file; the corrupt one stays
        EXPECT_EQ(readTextFile(aside), c.content);
        EXPECT_EQ(PreferenceStore(file).getInt("maxOpenedLevel", 1), 2);
    }
}

TEST(PreferenceStore, AnEarlierCorruptFileIsNeverOverwritten) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    for (const char* bad : {"first", "second"}) {
        std::ofstream(file) << bad;
        PreferenceStore prefs(file);
    }
    EXPECT_EQ(readTextFile(fs::path(file) += ".corrupt"), "first");
    EXPECT_EQ(readTextFile(fs::path(file) += ".corrupt.1"), "second");
}

TEST(PreferenceStore, TheDataFolderFollowsTheEnvironment) {
    EXPECT_EQ(PreferenceStore::fileIn("/tmp/x"), fs::path("/tmp/x/prefs.json"));
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(PreferenceStore::fileIn(), fs::path("/data/tank-arena/prefs.json"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PreferenceStore::fileIn(), fs::path("/home/player/.local/share/tank-arena/prefs.json"));
}

}  // namespace
}  // namespace ta::test
