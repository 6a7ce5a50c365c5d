#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/json_text.h"
#include "platform/core/errors.h"

namespace ta {

/// Loads assets by name from the assets folders, once per process, and owns them. Names are
/// relative ("data/player.json", "sounds/shot.wav"); absolute names and names with ".." are
/// refused.
class AssetStore {
public:
    /// Makes an asset from a file; throws FieldError with the problem.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;

    /// Folders searched in order (the project's assets, then generated ones).
    explicit AssetStore(std::vector<std::filesystem::path> roots);

    /// The file of a name; throws FieldError when the name is refused or no folder has it.
    std::filesystem::path resolve(const std::string& name) const;
    /// The file of a name, or nothing when no folder has it (refused names still throw).
    std::optional<std::filesystem::path> find(const std::string& name) const;
    /// The asset of that name, loaded on first use by the loader of its extension.
    Asset& load(const std::string& name);
    template <class T>
    T& load(const std::string& name) {
        auto* typed = dynamic_cast<T*>(&load(name));
        if (!typed) throw FieldError("asset '" + name + "' is not of the expected kind");
        return *typed;
    }
    /// Reads the data record in `file` without keeping it; every problem found, none when valid.
    std::vector<SceneError> checkDataRecord(const std::filesystem::path& file);
    /// Loader for files ending in `extension` (".wav"); ".json" files are data records.
    void addLoader(const std::string& extension, Loader loader);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    /// Every file resolved or loaded (from disk or from the store) since the last
    /// `restartUsedFiles`: what the scene read while it loaded and ran.
    const std::set<std::filesystem::path>& usedFiles() const { return used_; }
    /// Starts the list again with `first` alone (the file of a scene as it starts loading).
    void restartUsedFiles(const std::filesystem::path& first) { used_ = {first}; }
    /// Makes the next load of every asset read from `file` read the file again. The assets loaded
    /// before stay alive, since a running scene may still hold them.
    void forget(const std::filesystem::path& file);

    /// Throws FieldError unless `name` is a plain relative name without "..".
    static void checkName(const std::string& name);

private:
    std::unique_ptr<Asset> loadDataRecord(const std::filesystem::path& file);
    /// With `errors`, every bad field is added there and the reading goes on.
    std::unique_ptr<Asset> readDataRecord(const std::filesystem::path& file, std::vector<SceneError>* errors);

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, Loader> loaders_;
    std::map<std::string, std::unique_ptr<Asset>> loaded_;
    std::map<std::string, std::filesystem::path> loadedFrom_;
    std::vector<std::unique_ptr<Asset>> forgotten_;
    mutable std::set<std::filesystem::path> used_;
    std::vector<std::string> loading_;  // the names being loaded, outermost first
};

/// Reads a whole text file; throws FileError naming the file when it cannot, when it is not a
/// regular file, or when it is larger than kReadBudget.
std::string readTextFile(const std::filesystem::path& file);

}  // namespace ta
