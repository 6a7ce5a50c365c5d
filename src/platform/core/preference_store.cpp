#include "platform/core/preference_store.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/core/asset_store.h"
#include "platform/core/describe.h"
#include "platform/core/log.h"
#include "platform/core/regular_file.h"

namespace ta {

namespace fs = std::filesystem;

fs::path PreferenceStore::fileIn(const fs::path& dir) {
    if (!dir.empty()) return dir / "prefs.json";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tank-arena" / "prefs.json";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "tank-arena" / "prefs.json";
}

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

namespace {

constexpr const char* kTempInfix = ".tmp.";

/// A value the store can hand out: a 32-bit integer or a float.
bool usable(const Json& value) {
    return value.is_number_float() || integerIn<int32_t>(value).has_value();
}

/// Moves `file` to the first free "*.corrupt", "*.corrupt.1", ... so that no earlier one is lost.
fs::path moveAside(const fs::path& file, std::error_code& ec) {
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    return aside;
}

/// True when the temporary file `name` (prefs.json.tmp.PID.N) was left by a process that is
/// gone, or by this one: a write in progress elsewhere keeps its file.
bool staleTemp(const std::string& name, const std::string& prefix) {
    if (name == prefix.substr(0, prefix.size() - 1)) return true;  // the single name of older versions
    if (name.rfind(prefix, 0) != 0) return false;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0) return true;
    if (pid == getpid()) return true;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void PreferenceStore::clearStaleTemps() {
    std::error_code ec;
    const std::string prefix = file_.filename().string() + kTempInfix;
    for (auto& entry : fs::directory_iterator(file_.parent_path().empty() ? "." : file_.parent_path(), ec))
        if (staleTemp(entry.path().filename().string(), prefix)) fs::remove(entry.path(), ec);
}

void PreferenceStore::load() {
    std::error_code ec;
    clearStaleTemps();
    std::string text;
    try {
        text = readTextFile(file_);
    } catch (const FileError& e) {
        if (e.kind == FileError::Kind::Missing) return;
        // The player's progress may be in it: never move it aside or write over it.
        keptUnread_ = true;
        Log::error(std::string(e.what()) + "; the preferences file is left as it is, and this run keeps its progress "
                   "in memory only");
        return;
    }
    Json parsed;
    std::string problem;
    try {
        std::vector<std::string> duplicates;
        parsed = parseJsonFile(text, file_.string(), 1, &duplicates);
        for (auto& d : duplicates) Log::warning("preferences file " + file_.string() + ": " + d + "; the last is read");
        if (!parsed.is_object()) problem = "it is not a JSON object of keys";
    } catch (const SceneError& e) {
        problem = e.problem;
    } catch (const FieldError& e) {
        problem = e.what();
    }
    std::string dropped;
    if (problem.empty()) {
        for (auto& [key, value] : parsed.items())
            if (!usable(value)) dropped += (dropped.empty() ? "'" : ", '") + key + "'";
        if (dropped.empty()) {
            values_ = std::move(parsed);
            return;
        }
        // One bad key costs that key only: the others keep the player's progress.
        for (auto& [key, value] : parsed.items())
            if (usable(value)) values_[key] = value;
    }
    // Keep the unreadable file for inspection; never overwrite an earlier one.
    fs::path aside = moveAside(file_, ec);
    std::string moved = "moved aside to " + aside.string() + (ec ? " failed: " + ec.message() : "");
    if (!problem.empty()) {
        Log::error("preferences file " + file_.string() + " is corrupt (" + problem + "); " + moved +
                   "; using defaults");
        return;
    }
    Log::error("preferences file " + file_.string() + ": " + dropped +
               " not a 32-bit integer or a float, read as the default; the original " + moved);
    save();
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto v = integerIn<int32_t>(*it)) return *v;
    if (warnedKeys_.insert(key).second)
        Log::warning("preferences file " + file_.string() + ": '" + key + "' holds " + it->dump() +
                     ", not a whole number; read as " + std::to_string(fallback));
    return fallback;
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_float() ? it->get<float>() : fallback;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void PreferenceStore::setFloat(const std::string& key, float value) {
    values_[key] = static_cast<double>(value);
    save();
}

void PreferenceStore::save() {
    if (file_.empty()) return;
    if (keptUnread_) return;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // A name of its own per write: two games on one folder must not write into one file.
    static std::atomic<unsigned> writes{0};
    fs::path temp = file_;
    temp += kTempInfix + std::to_string(getpid()) + "." + std::to_string(writes++);
    std::string text = jsonText(values_, 2) + "\n";
    std::string problem;
    try {
        writeWholeFile(temp, text, true);
        fs::rename(temp, file_, ec);
        if (ec) problem = "cannot replace " + file_.string() + ": " + ec.message();
    } catch (const FileError& e) {
        problem = e.what();
    }
    saveFailed_ = !problem.empty();
    if (saveFailed_) {
        fs::remove(temp, ec);
        Log::error("could not write preferences file " + file_.string() + " (" + problem + "); progress made now is lost at exit");
    }
}

}  // namespace ta
