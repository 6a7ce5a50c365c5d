#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "platform/core/json.h"

namespace ta {

/// Persistent 32-bit integers and floats under string keys, in one JSON file. Every write
/// replaces the file atomically through a temporary file of its own, so a crash leaves the old or
/// the new content; temporary files of writers that are gone are removed when a store opens. A
/// file that cannot be read is reported, moved aside as "*.corrupt" and replaced by the defaults;
/// a readable file with keys of the wrong type is moved aside the same way, and only those keys
/// read as their defaults. A file that is there but cannot be read at all (no permission, a
/// directory, a FIFO) is left alone: the run keeps its values in memory and never writes the file.
class PreferenceStore {
public:
    /// Store kept in `file` (loaded now); an empty path keeps the values in memory only.
    explicit PreferenceStore(std::filesystem::path file = {});

    /// The stored integer, or `fallback` when the key is absent or holds a float (with a warning,
    /// once per key).
    int getInt(const std::string& key, int fallback) const;
    /// The stored float, or `fallback` when the key is absent or holds an integer.
    float getFloat(const std::string& key, float fallback) const;
    bool hasKey(const std::string& key) const { return values_.contains(key); }
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    /// True once a write of the file failed, or when the file could not be read and is never
    /// written: progress made now is lost at exit.
    bool savesFail() const { return saveFailed_ || keptUnread_; }
    /// Every key with its value, for dumps.
    const Json& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    /// `dir`/prefs.json; else $XDG_DATA_HOME/tank-arena/prefs.json; else
    /// ~/.local/share/tank-arena/prefs.json.
    static std::filesystem::path fileIn(const std::filesystem::path& dir = {});

private:
    void load();
    void save();
    void clearStaleTemps();

    std::filesystem::path file_;
    Json values_ = Json::object();
    bool keptUnread_ = false;
    bool saveFailed_ = false;
    mutable std::set<std::string> warnedKeys_;
};

}  // namespace ta
