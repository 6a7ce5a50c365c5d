/*
 * Polls the write time and size of the files the running scene has read, and loads the scene again
 * once a change passes the checks. Each look compares fresh stamps with the stored ones and
 * collects the files that differ, then either reloads or reports. The collected set survives a
 * failed attempt, so a later success still drops each file changed since the last good load.
 */
#include "app/live_reload.h"

#include "app/scene_check.h"
#include "localization/labels_data.h"
#include "platform/core/asset_store.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"

namespace ta {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kLookEvery{1000};

/// Where the main camera stands and how far it sees, put back after a load so that the designer
/// keeps looking at what they were looking at.
struct CameraView {
    Vec3 position;
    Quat rotation;
    float fieldOfView;

    static std::optional<CameraView> of(Scene& scene) {
        Camera* camera = Camera::main(scene);
        if (!camera) return std::nullopt;
        return CameraView{camera->object().position(), camera->object().rotation(), camera->fieldOfView};
    }
    // Does nothing when the reloaded scene has no main camera.
    void restore(Scene& scene) const {
        Camera* camera = Camera::main(scene);
        if (!camera) return;
        camera->object().setPosition(position);
        camera->object().setRotation(rotation);
        camera->fieldOfView = fieldOfView;
    }
};

std::string fileList(const std::set<fs::path>& files) {
    std::string text;
    for (const fs::path& f : files) text += (text.empty() ? "" : ", ") + f.filename().string();
    return text;
}

}  // namespace

LiveReload::LiveReload(Engine& engine, fs::path assetsDir) : engine_(engine), assetsDir_(std::move(assetsDir)) {
    labelsFile_ = engine_.assets().find(LabelsData::kResourceName);
    sceneName_ = engine_.scene().name();
    watchUsedFiles();
    Log::info("watching the " + std::to_string(watched_.size()) + " files of scene '" + sceneName_ +
              "': a change loads it again");
}

// The error_code overloads keep a missing file from throwing. Two empty stamps compare equal, so a
// deletion counts as one change and the file's return as another.
LiveReload::Stamp LiveReload::stampOf(const fs::path& file) {
    std::error_code error;
    auto written = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    return std::make_pair(written, size);
}

void LiveReload::watchUsedFiles() {
    std::set<fs::path> files = engine_.assets().usedFiles();
    // The labels are watched even if the scene's own list lacks them.
    if (labelsFile_) files.insert(*labelsFile_);
    // Known files keep their old stamp: taking a new one here, just before checkNow() compares,
    // would hide the change.
    for (const fs::path& f : files)
        if (!watched_.count(f)) watched_[f] = stampOf(f);
}

void LiveReload::afterFrame() {
    auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < kLookEvery) return;
    lastLook_ = now;
    checkNow();
}

void LiveReload::checkNow() {
    if (engine_.scene().name() != sceneName_) {
        // The game went to another scene: watch the files that one reads.
        sceneName_ = engine_.scene().name();
        watched_.clear();
        changed_.clear();
        // An empty report takes the previous scene's problems off the screen.
        report({});
    }
    // A scene reads some files only as it plays (a sound on its first use).
    watchUsedFiles();
    bool changed = false;
    for (auto& [file, stamp] : watched_) {
        Stamp now = stampOf(file);
        if (now == stamp) continue;
        // Storing the new stamp at once means a broken file is checked and reported once per save,
        // not at every look.
        stamp = now;
        changed_.insert(file);
        changed = true;
    }
    if (!changed) return;
    std::vector<SceneError> problems = checkChanged();
    if (problems.empty())
        reload();
    else
        report(std::move(problems));
}

std::vector<SceneError> LiveReload::checkChanged() const {
    std::vector<SceneError> problems;
    try {
        problems = checkSceneFile(engine_.assets().resolve("scenes/" + sceneName_ + ".json"), assetsDir_);
    } catch (const FieldError& e) {
        // A FieldError becomes one more entry in the list, so the game keeps running and the
        // labels are still checked.
        problems.emplace_back("scene '" + sceneName_ + "'", "", e.what());
    }
    if (labelsFile_ && changed_.count(*labelsFile_)) {
        // A temporary store over the same roots does the check, apart from the engine's own store.
        AssetStore labels(engine_.assets().roots());
        for (SceneError& e : labels.checkDataRecord(*labelsFile_)) problems.push_back(std::move(e));
    }
    return problems;
}

void LiveReload::reload() {
    // Must be read before the load, which may move or replace the camera.
    std::optional<CameraView> view = CameraView::of(engine_.scene());
    // Forgetting has to precede the load, or the load could not read the new contents.
    for (const fs::path& file : changed_) engine_.assets().forget(file);
    if (labelsFile_ && changed_.count(*labelsFile_)) LabelsData::reload();
    try {
        engine_.loadSceneNow(sceneName_);
    } catch (const SceneError& e) {
        // The check found nothing, so the files changed again meanwhile: the next look sees it.
        report({e});
        // Returns with changed_ still filled, so the next attempt forgets these files too.
        return;
    }
    if (view) view->restore(engine_.scene());
    Log::info("scene '" + sceneName_ + "' loaded again after a change to " + fileList(changed_));
    changed_.clear();
    // Starting from an empty map drops files the new version of the scene no longer reads.
    watched_.clear();
    watchUsedFiles();
    report({});
}

void LiveReload::report(std::vector<SceneError> problems) {
    if (!problems.empty()) {
        Log::error("scene '" + sceneName_ + "' not loaded again: " + std::to_string(problems.size()) + " problem" +
                   (problems.size() == 1 ? "" : "s") + "; the last good scene keeps running");
        for (const SceneError& e : problems) Log::error(e.what());
    }
    // Stored before the lookup below, so problems() is right even without a DebugDraw service.
    problems_ = std::move(problems);
    auto* draw = engine_.service<DebugDraw>();
    if (!draw) return;
    std::vector<std::string> notes;
    if (!problems_.empty()) notes.push_back("Scene '" + sceneName_ + "' did not load; the last good one runs:");
    for (const SceneError& e : problems_) notes.push_back(e.what());
    // With no problems the list is empty, which replaces the old notes.
    draw->setNotes(std::move(notes));
}

}  // namespace ta
