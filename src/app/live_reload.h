#pragma once
// `--watch`: loads the running scene again when a file it read changes on disk, so that a level
// can be edited while it plays. A change that does not load leaves the last good scene running and
// shows its problems in the log and on the screen until the file is fixed.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/errors.h"

namespace ta {

class LiveReload {
public:
    /// Watches what `engine`'s scene has read so far; `assetsDir` is the run's `--assets` folder.
    LiveReload(Engine& engine, std::filesystem::path assetsDir);

    /// Call between frames: about once a second of real time, looks at the files.
    void afterFrame();
    /// Looks at the files now. When one changed, checks the scene as `--check` does and loads it
    /// again when it is clean; otherwise reports its problems and keeps the scene running.
    void checkNow();

    /// The problems of the last change that did not load; empty once the scene is up to date.
    const std::vector<SceneError>& problems() const { return problems_; }

private:
    /// When a file was written and how long it is; nothing when it is not there.
    using Stamp = std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>>;
    static Stamp stampOf(const std::filesystem::path& file);

    /// Starts watching every file the scene has read since it loaded, and the labels.
    void watchUsedFiles();
    std::vector<SceneError> checkChanged() const;
    void reload();
    void report(std::vector<SceneError> problems);

    Engine& engine_;
    std::filesystem::path assetsDir_;
    std::optional<std::filesystem::path> labelsFile_;
    std::string sceneName_;
    std::map<std::filesystem::path, Stamp> watched_;
    /// Files changed since the scene last loaded.
    std::set<std::filesystem::path> changed_;
    std::vector<SceneError> problems_;
    std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();
};

}  // namespace ta
