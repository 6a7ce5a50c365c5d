/*
 * Turns asset names into files and files into assets, and keeps each asset under its name so that
 * later requests share it. A load looks in the store first, then resolves the name through the
 * folders in order and picks a reader by file extension. A data record can name other assets, so
 * reading one may come back into the load; the stack of names being loaded is what ends such a
 * loop. The lookups also note the files they reach, and forgetting a file drops its names without
 * destroying the assets.
 */
#include "platform/core/asset_store.h"

#include <algorithm>

#include "platform/core/regular_file.h"

namespace ta {

namespace fs = std::filesystem;

AssetStore::AssetStore(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

void AssetStore::checkName(const std::string& name) {
    if (name.empty()) throw FieldError("empty asset name");
    fs::path p(name);
    // The leading slash is tested apart from is_absolute(), because on Windows a path such as
    // "/data/a.json" has no drive and does not count as absolute there.
    if (p.is_absolute() || name.front() == '/' || name.front() == '\\')
        throw FieldError("asset name '" + name + "' is refused: absolute names are not allowed, name it relative to the assets folder");
    // Compares whole path parts, so "maps/a..b.json" passes while "maps/../a.json" is refused.
    for (auto& part : p)
        if (part == "..")
            throw FieldError("asset name '" + name + "' is refused: '..' may not leave the assets folder");
}

std::optional<fs::path> AssetStore::find(const std::string& name) const {
    checkName(name);
    std::error_code ec;
    for (auto& root : roots_) {
        fs::path candidate = root / name;
        if (!fs::exists(fs::symlink_status(candidate, ec)) && !fs::exists(candidate, ec)) continue;
        // A link inside the assets may not lead out of them (a shared level pack could name any file).
        fs::path real = fs::canonical(candidate, ec), base = fs::canonical(root, ec);
        if (ec) continue;  // a link to nothing
        // Compares part by part, not as text: with base /game/assets, the file
        // /game/assets-old/a.png stops matching at "assets", so `end` falls short of base.end()
        // and the name is refused.
        auto [end, rest] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
        if (end != base.end())
            throw FieldError("asset name '" + name + "' is refused: " + candidate.string() +
                             " leads outside the assets folder");
        // Records the path as joined, not the canonical one; load() keeps the same form in
        // loadedFrom_. used_ is mutable so that this const lookup can add to it.
        used_.insert(candidate);
        return candidate;
    }
    return std::nullopt;
}

fs::path AssetStore::resolve(const std::string& name) const {
    if (auto found = find(name)) return *found;
    std::string where;
    for (auto& root : roots_) where += (where.empty() ? "" : ", ") + root.string();
    throw FieldError("asset '" + name + "' not found in " + where);
}

Asset& AssetStore::load(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        // A hit in the store never reaches find(), so the file is noted here; otherwise it would
        // be absent from the list after restartUsedFiles().
        used_.insert(loadedFrom_[name]);
        return *it->second;
    }
    // An asset that names itself, directly or through others, would load without end.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        // The chain starts at the first use of the name, not at the outermost load: with x, a, b
        // being loaded and a asked for again, it reads "a -> b -> a".
        std::string chain;
        for (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end(); ++it) chain += *it + " -> ";
        throw FieldError("reference cycle: " + chain + name);
    }
    loading_.push_back(name);
    // Takes the name off on return and on a throw alike. Left behind after a failed load, it would
    // make the next try look like a reference cycle.
    struct Done {
        std::vector<std::string>& names;
        ~Done() { names.pop_back(); }
    } done{loading_};
    fs::path file = resolve(name);
    std::string extension = file.extension().string();
    std::unique_ptr<Asset> asset;
    if (extension == ".json") {
        asset = loadDataRecord(file);
    } else {
        auto loader = loaders_.find(extension);
        if (loader == loaders_.end()) throw FieldError("asset '" + name + "': no loader for files of type '" + extension + "'");
        asset = loader->second(file);
    }
    // The name is set only now, so assetName() is still empty while afterLoad() runs. Nothing is
    // stored until the reading has succeeded, and a failed load is tried afresh next time.
    asset->assetName_ = name;
    loadedFrom_[name] = file;
    return *(loaded_[name] = std::move(asset));
}

void AssetStore::forget(const fs::path& file) {
    for (auto it = loadedFrom_.begin(); it != loadedFrom_.end();) {
        if (it->second != file) {
            ++it;
            continue;
        }
        // The asset moves to forgotten_ before its entry goes, which keeps references to it valid.
        // The loadedFrom_ entry is erased last because it->first is the key for both steps.
        forgotten_.push_back(std::move(loaded_[it->first]));
        loaded_.erase(it->first);
        it = loadedFrom_.erase(it);
    }
}

namespace {
/// Data records may name other assets, never scene objects.
class AssetOnlyContext : public LoadContext {
public:
    explicit AssetOnlyContext(AssetStore& store) : store_(store) {}
    SceneObject& objectNamed(const std::string& name) override {
        throw FieldError("a data record cannot refer to the scene object '" + name + "'");
    }
    SceneObject& prefabTemplate(const std::string& name) override {
        throw FieldError("a data record cannot refer to the prefab '" + name + "'");
    }
    // Goes through the same store, so nested assets are shared and take part in the cycle check.
    Asset& asset(const std::string& name) override { return store_.load(name); }

private:
    AssetStore& store_;
};
}  // namespace

std::unique_ptr<Asset> AssetStore::loadDataRecord(const fs::path& file) {
    return readDataRecord(file, nullptr);
}

std::vector<SceneError> AssetStore::checkDataRecord(const fs::path& file) {
    std::vector<SceneError> errors;
    try {
        // The returned record is dropped at once, but assets requested through its context are
        // loaded into the store and stay there.
        readDataRecord(file, &errors);
    } catch (const SceneError& e) {
        errors.push_back(e);
    } catch (const FieldError& e) {
        errors.emplace_back(file.string(), "", e.what());
    }
    return errors;
}

std::unique_ptr<Asset> AssetStore::readDataRecord(const fs::path& file, std::vector<SceneError>* errors) {
    const std::string label = file.string();
    Json j = parseJsonFile(readTextFile(file), label);
    if (!j.is_object()) throw SceneError(label, "", "a data record must be a JSON object");
    if (!j.contains("type") || !j["type"].is_string()) throw SceneError(label, "/type", "missing record type");
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::instance().find(type);
    std::unique_ptr<Described> made = info ? TypeRegistry::instance().create(*info) : nullptr;
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) throw SceneError(label, "/type", "unknown data record type '" + type + "'");
    // Ownership is released only after the cast has succeeded; on the throw above, `made` still
    // frees an object that is not an Asset.
    made.release();
    std::unique_ptr<Asset> owned(asset);
    AssetOnlyContext ctx(*this);
    auto apply = [&](const Json& values) {
        try {
            applyFields(*owned, values, ctx, {"type"});
        } catch (const FieldError& e) {
            throw SceneError(label, e.pointer, e.what());
        }
    };
    auto finish = [&] {
        try {
            owned->afterLoad();
        } catch (const FieldError& e) {
            throw SceneError(label, e.pointer, e.what());
        }
    };
    // Without a list the first bad field ends the reading, and `owned` frees the half-filled
    // record.
    if (!errors) {
        apply(j);
        finish();
        return owned;
    }
    // One field at a time, so that every bad field is found.
    for (auto& [key, value] : j.items()) {
        try {
            apply(Json{{key, value}});
        } catch (const SceneError& e) {
            errors->push_back(e);
        }
    }
    // Runs even when fields were refused, so it may also report a value that was never read.
    try {
        finish();
    } catch (const SceneError& e) {
        errors->push_back(e);
    }
    return owned;
}

// Replaces an earlier loader for the same extension. The match is exact, dot and case included,
// and load() handles ".json" before it looks here.
void AssetStore::addLoader(const std::string& extension, Loader loader) { loaders_[extension] = std::move(loader); }

std::string readTextFile(const fs::path& file) { return RegularFile(file).readAll(); }

}  // namespace ta
