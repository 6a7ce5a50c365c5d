// A game killed at any moment while it writes its preferences leaves a file that holds the old
// values or the new ones, never a broken file or a heap of temporary files. A child writes in a
// loop and is killed with SIGKILL at random moments; TA_PREFS_KILLS sets how many times (1000).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "platform/core/asset_store.h"
#include "platform/core/preference_store.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

int temporaryFiles(const fs::path& dir) {
    int n = 0;
    for (auto& entry : fs::directory_iterator(dir))
        n += entry.path().filename().string().rfind("prefs.json.tmp", 0) == 0;
    return n;
}

TEST(PreferenceCrash, AKillAtAnyMomentLeavesTheOldOrTheNewValues) {
    const char* env = std::getenv("TA_PREFS_KILLS");
    const int kills = env ? std::atoi(env) : 1000;
    TempDir dir;
    const fs::path file = PreferenceStore::fileIn(dir.path());
    std::mt19937 random(16);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int last = 0, mostTemps = 0, killsMidPair = 0, killsWithTemp = 0;
    for (int k = 0; k < kills; ++k) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Carries on from the last whole pair stored; "b" trails "a" by at most one write.
            PreferenceStore prefs(file);
            for (int n = prefs.getInt("b", 0) + 1;; ++n) {
                prefs.setInt("a", n);
                prefs.setInt("b", n);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        int temps = temporaryFiles(dir.path());
        mostTemps = std::max(mostTemps, temps);
        killsWithTemp += temps > 0;
        ASSERT_LE(temps, 1) << "temporary files pile up after kill " << k;
        if (!fs::exists(file)) {
            ASSERT_EQ(last, 0) << "the file vanished after kill " << k;
            continue;
        }
        Json stored = parseJsonFile(readTextFile(file), file.string());  // throws on a broken file
        int a = stored.value("a", 0), b = stored.value("b", 0);
        ASSERT_TRUE(b == a || b == a - 1) << "kill " << k << ": a=" << a << " b=" << b;
        ASSERT_GE(a, last) << "kill " << k << " lost stored writes";
        killsMidPair += b == a - 1;
        last = a;
    }
    PreferenceStore after(file);
    EXPECT_EQ(temporaryFiles(dir.path()), 0) << "opening the store clears what killed writers left";
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt"));
    std::cout << "prefs crash harness: " << kills << " kills, " << last << " writes of \"a\" kept, " << killsMidPair
              << " kills between the two writes of a pair, " << killsWithTemp
              << " kills left a temporary file (at most " << mostTemps << " at once), 0 broken files\n";
}

}  // namespace
}  // namespace ta::test
