/*
 * Starts the game as a child process that watches its assets, rewrites the scene file under it and
 * follows its reactions through the log. Each edit waits for the log line of the one before, so
 * that no two edits merge into one reload. The run is then interrupted, and the dump shows which
 * scene it ended with.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/asset_store.h"
#include "platform/core/json.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

// `position` is pasted in as raw JSON, so a caller can also pass a value of the wrong type.
std::string sceneWithBlockAt(const std::string& position) {
    return R"({"objects": [{"name": "Block", "position": )" + position +
           R"(, "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1]}]}]})";
}

/// The program running headless with --watch, until it is interrupted.
class WatchedRun {
public:
    WatchedRun(const fs::path& assets, const fs::path& out) : log_(out / "log.txt"), dump_(out / "dump.json") {
        std::vector<std::string> args = {TA_GAME_BINARY,  "--headless",  "--watch",
                                         "--scene",       "WatchYard",   "--assets",
                                         assets.string(), "--prefs",     (out / "prefs").string(),
                                         "--log",         log_.string(), "--dump",
                                         dump_.string()};
        pid_ = fork();
        if (pid_ == 0) {
            // The pointers refer into `args`, which the child has its own copy of; execv needs the
            // closing null.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit ends the child at once, without running the
            // test program's exit handlers or flushing its buffers a second time.
            _exit(127);
        }
    }
    // Ends a run that a failed assertion left behind, and reaps it so that no zombie remains.
    ~WatchedRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    /// Waits until the log holds `count` lines that contain `text`; false after a minute.
    bool waitForLog(const std::string& text, int count = 1) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
             std::chrono::steady_clock::now() < end;) {
            // The log is read from its start on every pass, so `count` includes lines from before
            // the call.
            std::ifstream in(log_);
            int found = 0;
            for (std::string line; std::getline(in, line);) found += line.find(text) != std::string::npos;
            if (found >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the log never said: " << text;
        return false;
    }
    /// Interrupts the run; returns its exit code.
    int stop() {
        kill(pid_, SIGINT);
        int status = 0;
        waitpid(pid_, &status, 0);
        // The process is reaped and its id may be reused, so the destructor must not signal it.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Json dump() const { return Json::parse(readTextFile(dump_)); }

private:
    fs::path log_, dump_;
    pid_t pid_ = -1;
};

TEST(WatchedRun, SeesEditsWithoutARestartAndKeepsTheLastGoodSceneThroughABrokenOne) {
    TempDir dir;
    fs::path scene = dir.path() / "assets" / "scenes" / "WatchYard.json";
    fs::create_directories(scene.parent_path());
    std::ofstream(scene) << sceneWithBlockAt("[1, 0, 2]");
    WatchedRun run(dir.path() / "assets", dir.path());
    // The first edit waits until the game has reported the scene's files.
    ASSERT_TRUE(run.waitForLog("files of scene 'WatchYard'"));

    std::ofstream(scene) << sceneWithBlockAt("[4, 0, 2]");
    ASSERT_TRUE(run.waitForLog("scene 'WatchYard' loaded again"));
    // A string in place of the coordinates: valid JSON, but the wrong type.
    std::ofstream(scene) << sceneWithBlockAt("\"north\"");
    ASSERT_TRUE(run.waitForLog(scene.string() + ": at /objects/0/position: wrong type"));
    std::ofstream(scene) << sceneWithBlockAt("[6, 0, 2]");
    // Two, because the line of the first reload is still in the log.
    ASSERT_TRUE(run.waitForLog("scene 'WatchYard' loaded again", 2));

    ASSERT_EQ(run.stop(), 0);
    Json dump = run.dump();
    ASSERT_EQ(dump["objects"].size(), 1u);
    // The x of the last edit, 6, shows that reloading still worked after the broken scene.
    EXPECT_EQ(dump["objects"][0]["position"], Json::array({6.0, 0.0, 2.0}));
    bool keptRunning = false;
    for (const Json& line : dump["log"])
        keptRunning |= line["text"].get<std::string>().find("the last good scene keeps running") != std::string::npos;
    EXPECT_TRUE(keptRunning);
    EXPECT_GT(dump["frame"].get<long>(), 0);
}

}  // namespace
}  // namespace ta::test
