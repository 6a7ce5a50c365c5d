#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "localization/label.h"
#include "platform/core/asset.h"

namespace ta {

/// Every label of the game and the label that stands in for unknown ids. One instance per
/// process, loaded on first use from the packaged resource "LabelsData"
/// (resources/LabelsData.json), never written back.
class LabelsData : public Asset {
public:
    static void describe(Describe<LabelsData>& d);

    /// Where the packaged labels live, relative to an assets folder.
    static constexpr const char* kResourceName = "resources/LabelsData.json";

    LabelsData();

    /// The held instance, loaded on first use.
    static LabelsData& instance();
    /// Reads the packaged labels again, after their file changed on disk; texts show the new
    /// labels the next time they ask for them.
    static void reload();
    static std::vector<Label>& labels() { return instance()._labels; }
    static Label& defaultLabel() { return instance()._defaultLabel; }

    /// This instance's own lists (the static accessors read the held instance's).
    const std::vector<Label>& ownLabels() const { return _labels; }
    const Label& ownDefaultLabel() const { return _defaultLabel; }

    /// The labels asset of the first of `roots` that has one; a fresh, empty instance (with the
    /// log line that says so) when none has it or the file is not labels data.
    static std::unique_ptr<LabelsData> loadOrCreate(const std::vector<std::filesystem::path>& roots);

private:
    static std::unique_ptr<LabelsData> loadStored(const std::vector<std::filesystem::path>& roots);

    std::vector<Label> _labels;
    Label _defaultLabel{-1};
    static std::unique_ptr<LabelsData> _instance;
};

}  // namespace ta
