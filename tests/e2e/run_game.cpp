/*
 * Runs the game through a shell with its output redirected into a temporary folder, then loads
 * those files into a GameRun. The lookups search the parsed dump and find nothing when no dump was
 * written.
 */
#include "e2e/run_game.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace ta::test {

namespace fs = std::filesystem;

// The pointer refers into `dump`, so it is valid only while this GameRun lives and its dump is
// unchanged.
const Json* GameRun::object(const std::string& name) const {
    if (!dump.is_object()) return nullptr;
    for (const Json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

bool GameRun::logged(const std::string& text) const {
    if (!dump.is_object()) return false;
    for (const Json& l : dump["log"])
        if (l["text"] == text) return true;
    return false;
}

// A single quote can't be escaped inside single quotes, so each one closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
static std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

GameRun runGame(const std::vector<std::string>& args, const TempDir& prefs) {
    // Deleted on return, so every file must be read into `run` before then.
    TempDir out;
    fs::path dump = out.path() / "dump.json", trace = out.path() / "trace.jsonl", errors = out.path() / "stderr.txt";
    std::string command = quote(TA_GAME_BINARY) + " --headless --prefs " + quote(prefs.path().string()) + " --dump " +
                          quote(dump.string()) + " --trace " + quote(trace.string());
    for (auto& a : args) command += " " + quote(a);
    command += " 2>" + quote(errors.string()) + " >/dev/null";
    GameRun run;
    useEnglishDevice();
    int status = std::system(command.c_str());
    // Stays -1 when the shell did not exit normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream err;
    err << std::ifstream(errors).rdbuf();
    run.errors = err.str();
    if (fs::exists(dump)) run.dump = Json::parse(std::ifstream(dump));
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) run.trace.push_back(Json::parse(line));
    return run;
}

}  // namespace ta::test
