/*
 * Checks that preferences survive a restart and that damage to their file costs as little as
 * possible. Most tests put a prepared file in a temporary folder, open a store on it, and then
 * look at the values read, the lines logged and the files left in the folder. Unusable content is
 * kept under a name ending in ".corrupt", while good values stay in use. Two tests fork real
 * processes, because leftover temporary files and simultaneous writers involve more than one
 * process.
 */
#include "platform/core/preference_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/core/asset_store.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

TEST(PreferenceStore, ValuesSurviveARestartAndAbsentKeysReadTheirDefault) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    {
        // The block ends this store before the next one opens the file, as a restart would.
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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // prefs.json alone
}

TEST(PreferenceStore, OneWrongTypedKeyReadsItsDefaultAndTheOthersKeepTheirValues) {
    struct Case {
        const char* bad;
    };
    // Besides the wrong types there are two whole numbers that do not fit a 32-bit int: 4294967304
    // is 2^32 + 8 and would wrap to 8, and -2147483649 is one below the minimum.
    for (Case c : {Case{"\"three\""}, Case{"4294967304"}, Case{"null"}, Case{"[1]"}, Case{"-2147483649"}}) {
        TempDir dir;
        fs::path file = PreferenceStore::fileIn(dir.path());
        std::string original = std::string("{\"maxOpenedLevel\": 4, \"levelHealth\": ") + c.bad + ", \"zoom\": 30.0}";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the store opens the file.
        std::ofstream(file) << original;
        // The capture has to exist before the store, because opening the file is what logs the
        // error.
        LogCapture log;
        PreferenceStore prefs(file);
        EXPECT_EQ(prefs.getInt("maxOpenedLevel", 1), 4) << c.bad;
        EXPECT_FLOAT_EQ(prefs.getFloat("zoom", 26.0f), 30.0f) << c.bad;
        EXPECT_EQ(prefs.getInt("levelHealth", 1), 1) << c.bad;
        ASSERT_EQ(log.lines().size(), 1u) << c.bad;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("'levelHealth'"), std::string::npos) << log.lines()[0].text;
        // The addition works on a temporary copy of the path, so `file` itself keeps its name.
        EXPECT_EQ(readTextFile(fs::path(file) += ".corrupt"), original);
        // What was kept is on disk at once, without the bad key.
        PreferenceStore again(file);
        EXPECT_EQ(again.getInt("maxOpenedLevel", 1), 4);
        EXPECT_FALSE(again.hasKey("levelHealth"));
    }
}

TEST(PreferenceStore, TemporaryFilesOfWritersThatAreGoneAreRemovedAndALiveWritersIsKept) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    auto touch = [&](const std::string& name) { std::ofstream(dir.path() / name) << "{\"half"; };
    // A child that exits at once supplies a process id that really was in use and no longer is.
    pid_t gone = fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as
    // existing.
    waitpid(gone, nullptr, 0);
    // A temporary name may carry its writer's process id and a number. This one names no writer,
    // and it is removed as well.
    touch("prefs.json.tmp");
    touch("prefs.json.tmp." + std::to_string(gone) + ".3");
    touch("prefs.json.tmp." + std::to_string(getppid()) + ".0");  // a live process: maybe mid-write
    // Belongs to another file, so the clean-up must not touch it.
    touch("other.json.tmp.1.1");
    PreferenceStore prefs(file);
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir.path() / ("prefs.json.tmp." + std::to_string(gone) + ".3")));
    EXPECT_TRUE(fs::exists(dir.path() / ("prefs.json.tmp." + std::to_string(getppid()) + ".0")));
    EXPECT_TRUE(fs::exists(dir.path() / "other.json.tmp.1.1"));
}

TEST(PreferenceStore, TwoGamesWritingToOneFolderAtOnceNeverBreakTheFile) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    std::vector<pid_t> games;
    // Both processes write the same file, each under its own key, 300 times.
    for (const char* key : {"a", "b"}) {
        pid_t pid = fork();
        if (pid == 0) {
            PreferenceStore prefs(file);
            for (int i = 1; i <= 300; ++i) prefs.setInt(key, i);
            _exit(0);
        }
        games.push_back(pid);
    }
    for (pid_t pid : games) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that threw or crashed would not exit normally with status 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LogCapture log;
    PreferenceStore after(file);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    // Each write replaces the whole file, so the last writer's value is there in full.
    EXPECT_TRUE(after.getInt("a", 0) == 300 || after.getInt("b", 0) == 300);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(PreferenceStore, ACorruptFileIsReportedMovedAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* content;
    };
    // In order: JSON cut short, valid JSON that is not an object, an object whose one value has
    // the wrong type, and bytes that are not JSON.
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
        // A new store reads the value back, so the write after the damage did reach the disk.
        EXPECT_EQ(PreferenceStore(file).getInt("maxOpenedLevel", 1), 2);
    }
}

TEST(PreferenceStore, AnEarlierCorruptFileIsNeverOverwritten) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    // Opening the store moves the bad file aside, so the second round writes a new file and needs
    // a second free name, ".corrupt.1".
    for (const char* bad : {"first", "second"}) {
        std::ofstream(file) << bad;
        PreferenceStore prefs(file);
    }
    EXPECT_EQ(readTextFile(fs::path(file) += ".corrupt"), "first");
    EXPECT_EQ(readTextFile(fs::path(file) += ".corrupt.1"), "second");
}

TEST(PreferenceStore, AFileThatCannotBeReadIsLeftAloneAndTheRunKeepsItsProgressInMemory) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    fs::create_directory(file);  // what a stranger's folder or a broken disk may leave there
    LogCapture log;
    PreferenceStore prefs(file);
    // True before anything is set: the failed read alone already turns saving off.
    EXPECT_TRUE(prefs.savesFail());
    prefs.setInt("maxOpenedLevel", 5);
    EXPECT_EQ(prefs.getInt("maxOpenedLevel", 1), 5);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt"));
    // The single line comes from opening; the setInt that could not be saved adds none.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("a directory, not a regular file"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("in memory only"), std::string::npos) << log.lines()[0].text;
}

TEST(PreferenceStore, DuplicateKeysAndFractionsUnderWholeNumberKeysAreWarnedOf) {
    TempDir dir;
    fs::path file = PreferenceStore::fileIn(dir.path());
    std::ofstream(file) << R"({"maxOpenedLevel": 2, "maxOpenedLevel": 4, "levelHealth": 1.5})";
    LogCapture log;
    PreferenceStore prefs(file);
    EXPECT_EQ(prefs.getInt("maxOpenedLevel", 1), 4);
    // 1.5 is neither cut to 1 nor rounded to 2: the caller's default of 0 is used.
    EXPECT_EQ(prefs.getInt("levelHealth", 0), 0);
    EXPECT_EQ(prefs.getInt("levelHealth", 0), 0);  // warned of once
    // One line for the repeated key and one for the fraction, although the fraction was read
    // twice.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "preferences file " + file.string() +
                                       ": at /maxOpenedLevel: duplicate key 'maxOpenedLevel': the object gives it "
                                       "twice; the last is read");
    EXPECT_EQ(log.lines()[1].text,
              "preferences file " + file.string() + ": 'levelHealth' holds 1.5, not a whole number; read as 0");
    // These are warnings only; the file stays in use and later changes are still saved.
    EXPECT_FALSE(prefs.savesFail());
}

TEST(PreferenceStore, AWriteThatFailsIsReportedAndSaid) {
    TempDir dir;
    fs::path file = dir.path() / "no_such_folder_made" / "prefs.json";
    // A regular file takes the folder's name, so the folder cannot be created, whatever rights the
    // test runs with.
    std::ofstream(dir.path() / "no_such_folder_made") << "a file where the folder goes";
    LogCapture log;
    PreferenceStore prefs(file);
    prefs.setInt("maxOpenedLevel", 2);
    EXPECT_TRUE(prefs.savesFail());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("could not write preferences file " + file.string()), std::string::npos);
}

TEST(PreferenceStore, TheDataFolderFollowsTheEnvironment) {
    // A folder given by the caller gets just the file name, while the environment's folders below
    // also get one for the game.
    EXPECT_EQ(PreferenceStore::fileIn("/tmp/x"), fs::path("/tmp/x/prefs.json"));
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(PreferenceStore::fileIn(), fs::path("/data/tank-arena/prefs.json"));
    // With XDG_DATA_HOME unset, the path falls back to .local/share under HOME.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PreferenceStore::fileIn(), fs::path("/home/player/.local/share/tank-arena/prefs.json"));
}

}  // namespace
}  // namespace ta::test
