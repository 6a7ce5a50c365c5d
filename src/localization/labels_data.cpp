#include "localization/labels_data.h"

#include "platform/core/asset_store.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace ta {

std::unique_ptr<LabelsData> LabelsData::_instance;

void LabelsData::describe(Describe<LabelsData>& d) {
    d.field("_labels", &LabelsData::_labels).field("_defaultLabel", &LabelsData::_defaultLabel);
}

LabelsData::LabelsData() = default;

LabelsData& LabelsData::instance() {
    if (!_instance) _instance = loadOrCreate(packagedResourceRoots());
    return *_instance;
}

void LabelsData::reload() {
    _instance = loadOrCreate(packagedResourceRoots());
}

/// The stored labels, or nothing (with a warning naming the file and the place) when the file is
/// absent or not labels data.
std::unique_ptr<LabelsData> LabelsData::loadStored(const std::vector<std::filesystem::path>& roots) {
    TypeRegistry::instance().add<LabelsData>("LabelsData");
    AssetStore store(roots);
    try {
        // A link that leads out of the assets is refused here, as any asset's is.
        if (!store.find(LabelsData::kResourceName)) return nullptr;
        store.load(LabelsData::kResourceName);
    } catch (const SceneError& e) {
        Log::warning(std::string("labels not loaded: ") + e.what());
        return nullptr;
    } catch (const FieldError& e) {
        Log::warning(std::string("labels not loaded: ") + e.what());
        return nullptr;
    }
    // The store owns what it loaded; the labels are copied out of it into the process's own.
    auto* stored = dynamic_cast<LabelsData*>(&store.load(LabelsData::kResourceName));
    if (!stored) {
        Log::warning("labels not loaded: " + store.resolve(LabelsData::kResourceName).string() +
                     ": at /type: the record is '" + store.load(LabelsData::kResourceName).typeInfo().name +
                     "', not labels data");
        return nullptr;
    }
    auto held = std::make_unique<LabelsData>();
    held->_labels = std::move(stored->_labels);
    held->_defaultLabel = std::move(stored->_defaultLabel);
    return held;
}

std::unique_ptr<LabelsData> LabelsData::loadOrCreate(const std::vector<std::filesystem::path>& roots) {
    if (auto stored = loadStored(roots)) return stored;
    Log::info("LabelsData: loaded instance from resources is null, created instance");
    return std::make_unique<LabelsData>();
}

}  // namespace ta
