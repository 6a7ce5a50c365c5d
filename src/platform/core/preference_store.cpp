#include "platform/core/preference_store.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/core/log.h"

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

static bool validValues(const Json& j) {
    if (!j.is_object()) return false;
    for (auto& [key, value] : j.items())
        if (!value.is_number_integer() && !value.is_number_float()) return false;
    return true;
}

void PreferenceStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (!parsed.is_discarded() && validValues(parsed)) {
        values_ = std::move(parsed);
        return;
    }
    // Keep the unreadable file for inspection; never overwrite an earlier one.
    fs::path aside = file_;
    aside += ".corrupt";
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".corrupt." + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    Log::error("preferences file " + file_.string() + " is corrupt; moved aside to " + aside.string() +
               (ec ? " failed: " + ec.message() : "") + "; using defaults");
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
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
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".tmp";
    std::string text = values_.dump(2) + "\n";
    FILE* out = std::fopen(temp.c_str(), "wb");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = out && std::fflush(out) == 0 && ok;
    ok = out && fsync(fileno(out)) == 0 && ok;
    if (out) ok = std::fclose(out) == 0 && ok;
    if (ok) fs::rename(temp, file_, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        Log::error("could not write preferences file " + file_.string());
    }
}

}  // namespace ta
